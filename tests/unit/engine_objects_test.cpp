/*
 * Steps the engine frame by frame to pin down the life of objects: delayed removal, lookup by tag,
 * the single Start, copies of templates and scene switches. Each test builds its scene in the
 * callback given to Load and keeps raw pointers to what it made there. It then runs frames or
 * calls the engine directly and checks what is left. Such a pointer may be followed only while its
 * object and scene still exist.
 */
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {
namespace {

using testing::EngineFixture;

struct Counter final : BehaviourBase<Counter> {
  int starts = 0;
  int updates = 0;
  WorldText* label = nullptr;  // a reference into its own object, remapped on copies
  // Stays null unless a test sets it, so Start checks it before logging.
  std::vector<std::string>* order = nullptr;
  void Start() override {
    ++starts;
    if (order) order->push_back("start " + gameObject()->name());
  }
  void Update() override { ++updates; }
  // Turns the pointer to the template's label into one to the copy's own; without this a copy's
  // label would still point into the template.
  void Remap(const CloneMap& map) override { label = map(label); }
};

// Class-level state survives a scene switch.
struct Persistent final : BehaviourBase<Persistent> {
  static int launches;
  void Start() override { ++launches; }
};
int Persistent::launches = 0;

using ObjectTest = EngineFixture;

TEST_F(ObjectTest, DestroyWithDelayRemovesAtTheEndOfTheDueFrameAndNotBefore) {
  GameObject* o = nullptr;
  Counter* c = nullptr;
  Load([&](Scene& s) {
    o = &s.Create("o");
    c = &o->AddComponent<Counter>();
  });
  Frames(5);
  // At 60 frames a second 0.2 s is 12 frames, counted from frame 5, where the test now stands.
  engine.Destroy(o, 0.2);  // due in frame 17
  engine.Destroy(o, 1.0);  // never postpones the first request
  Frames(11);
  ASSERT_EQ(scene().Find("o"), o);
  // Runs the logic of frame 17 alone, so the checks show that the removal comes before
  // FinishFrame.
  engine.TickLogic(InputFrame{});
  EXPECT_EQ(scene().Find("o"), nullptr);
  EXPECT_EQ(engine.frame(), 17);
  engine.FinishFrame();
}

TEST_F(ObjectTest, EarlierDestroyRequestWins) {
  GameObject* o = nullptr;
  Load([&](Scene& s) { o = &s.Create("o"); });
  // Due in frame 60; the second request, due in frame 6, must bring that forward.
  engine.Destroy(o, 1.0);
  engine.Destroy(o, 0.1);
  Frames(6);
  EXPECT_EQ(scene().Find("o"), nullptr);
}

TEST_F(ObjectTest, FindByTagSeesActiveObjectsInCreationOrder) {
  std::vector<GameObject*> made;
  Load([&](Scene& s) {
    GameObject& hidden = s.Create("hidden");
    hidden.SetActive(false);
    for (const char* name : {"a", "b", "c", "d"}) {
      // d is never switched off itself, but it sits below the inactive "hidden" and so must stay
      // out of both results.
      GameObject& o = s.Create(name, std::string(name) == "d" ? &hidden : nullptr);
      o.SetTag("circle");
      made.push_back(&o);
    }
    s.Create("other").SetTag("dead");
  });
  made[1]->SetActive(false);
  EXPECT_EQ(engine.FindGameObjectsWithTag("circle"), (std::vector<GameObject*>{made[0], made[2]}));
  // b must come back to its place between a and c, not at the end.
  made[1]->SetActive(true);
  EXPECT_EQ(engine.FindGameObjectsWithTag("circle"), (std::vector<GameObject*>{made[0], made[1], made[2]}));
}

TEST_F(ObjectTest, StartRunsOnceWhenFirstActiveAndAtOnceInsideTheCall) {
  std::vector<std::string> order;
  Counter *a = nullptr, *b = nullptr;
  Load([&](Scene& s) {
    a = &s.Create("a").AddComponent<Counter>();
    GameObject& off = s.Create("b");
    b = &off.AddComponent<Counter>();
    off.SetActive(false);
    // The log is attached after AddComponent, yet "start a" is recorded, because Start waits until
    // the scene is built. By then b is off, so it stays unstarted.
    a->order = b->order = &order;
  });
  EXPECT_EQ(order, std::vector<std::string>{"start a"});
  Frames(1);
  b->gameObject()->SetActive(true);
  EXPECT_EQ(order, (std::vector<std::string>{"start a", "start b"}));
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(b->starts, 1);
  // a ran in all 1 + 2 frames; b was off during the first.
  EXPECT_EQ(a->updates, 3);
  EXPECT_EQ(b->updates, 2);
}

TEST_F(ObjectTest, InstantiateCopiesTheTemplateWithItsPartsAndStartsTheCopy) {
  GameObject* tmpl = nullptr;
  Load([&](Scene& s) {
    tmpl = &s.CreateTemplate("circle");
    tmpl->SetTag("circle");
    tmpl->SetLocalScale({0.4f, 0.4f, 1});
    tmpl->SetCollider(true);
    auto& text = tmpl->AddComponent<WorldText>();
    tmpl->AddComponent<Counter>().label = &text;
  });
  EXPECT_TRUE(engine.FindGameObjectsWithTag("circle").empty()) << "a template is not in the scene";
  GameObject* copy = engine.Instantiate(*tmpl, {1, -1, 0});
  ASSERT_NE(copy, nullptr);
  auto* counter = copy->GetComponent<Counter>();
  EXPECT_EQ(counter->starts, 1);
  EXPECT_EQ(counter->label, copy->GetComponent<WorldText>());
  EXPECT_EQ(copy->position(), (Vec3{1, -1, 0}));
  EXPECT_EQ(copy->localScale(), (Vec3{0.4f, 0.4f, 1}));
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_NE(copy->id(), tmpl->id());
  EXPECT_EQ(scene().colliders(), std::vector<GameObject*>{copy});
  EXPECT_EQ(tmpl->GetComponent<Counter>()->starts, 0);
}

TEST_F(ObjectTest, SceneSwitchDropsRoutinesAndCallsButKeepsClassLevelFields) {
  // The count is shared by the whole test process, so it must begin at zero here.
  Persistent::launches = 0;
  engine.RegisterScene("B", [](Scene& s) { s.Create("b").AddComponent<Persistent>(); });
  Counter* c = nullptr;
  Load([&](Scene& s) {
    c = &s.Create("a").AddComponent<Counter>();
    s.Create("p").AddComponent<Persistent>();
  });
  // Due in frame 30, so it is still queued when the scene switches in frame 1.
  c->Invoke(&Counter::Start, 0.5);
  engine.RequestScene("B");
  EXPECT_TRUE(engine.HasPendingWork());
  Frames(1);
  EXPECT_EQ(scene().name(), "B");
  EXPECT_EQ(Persistent::launches, 2);
  EXPECT_EQ(engine.scheduler().DelayedCallCount(), 0u);
  EXPECT_FALSE(engine.HasPendingWork());
  // Loads the current scene, B, once more: one launch from "p", one from the first "b" and one
  // from this reload make 3.
  engine.RequestReload();
  Frames(1);
  EXPECT_EQ(scene().name(), "B");
  EXPECT_EQ(Persistent::launches, 3);
}

}  // namespace
}  // namespace vintrel
