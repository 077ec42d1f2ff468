// The scene's lists of active objects (by tag, with behaviours, with colliders) are kept up to
// date as objects change; they must always be what a walk of every object would find.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/DrawList.h"

namespace vintrel {
namespace {

using testing::EngineFixture;

struct Noop final : BehaviourBase<Noop> {};

// Records the frame's updates by name; may switch another object on or off, or make one, as it runs.
struct Step final : BehaviourBase<Step> {
  std::vector<std::string>* log = nullptr;
  GameObject* switchOn = nullptr;
  GameObject* switchOff = nullptr;
  const GameObject* copyOf = nullptr;
  void Update() override {
    log->push_back(gameObject()->name());
    if (switchOn) switchOn->SetActive(true);
    if (switchOff) switchOff->SetActive(false);
    if (copyOf) Instantiate(*copyOf, {});
    switchOn = switchOff = nullptr;
    copyOf = nullptr;
  }
};

std::vector<GameObject*> Walk(const Scene& scene, bool (*keep)(const GameObject&)) {
  std::vector<GameObject*> found;
  for (const auto& o : scene.objects()) {
    if (o->activeInHierarchy() && keep(*o)) found.push_back(o.get());
  }
  return found;
}

using ListsTest = EngineFixture;

TEST_F(ListsTest, ListsMatchAWalkOfEveryObjectThroughRandomChanges) {
  Load([](Scene&) {});
  const std::vector<std::string> tags{"circle", "dead", "Untagged"};
  GameObject& tmpl = scene().CreateTemplate("t");
  tmpl.SetTag("circle");
  tmpl.SetCollider(true);
  tmpl.AddComponent<Noop>();
  Random rng(3);
  std::vector<GameObject*> made;
  for (int step = 0; step < 4000; ++step) {
    const int op = made.empty() ? 0 : rng.Range(0, 8);
    GameObject* o =
        made.empty() ? nullptr : made[static_cast<std::size_t>(rng.Range(0, static_cast<int>(made.size())))];
    switch (op) {
      case 0:
        made.push_back(&scene().Create("o"));
        break;
      case 1:
        made.push_back(engine.Instantiate(tmpl, {}));
        break;
      case 2:
        o->SetActive(!o->activeSelf());
        break;
      case 3: {
        GameObject* parent = made[static_cast<std::size_t>(rng.Range(0, static_cast<int>(made.size())))];
        if (!parent->IsSelfOrBelow(o)) o->SetParent(rng.Range(0, 3) == 0 ? nullptr : parent);
        break;
      }
      case 4:
        o->SetTag(tags[static_cast<std::size_t>(rng.Range(0, 3))]);
        break;
      case 5:
        o->SetCollider(!o->hasCollider());
        break;
      case 6:
        if (o->behaviours().empty()) o->AddComponent<Noop>();
        break;
      case 7:
        engine.DestroyNow(o);  // and everything below it
        made.clear();
        for (const auto& kept : scene().objects()) made.push_back(kept.get());
        break;
    }
    ASSERT_EQ(scene().activeObjects(), Walk(scene(), [](const GameObject&) { return true; })) << step;
    ASSERT_EQ(scene().activeWithBehaviours(),
              Walk(scene(), [](const GameObject& g) { return !g.behaviours().empty(); }))
        << step;
    ASSERT_EQ(scene().activeColliders(), Walk(scene(), [](const GameObject& g) { return g.hasCollider(); }))
        << step;
    for (const std::string& tag : tags) {
      std::vector<GameObject*> walked;
      for (const auto& g : scene().objects()) {
        if (g->activeInHierarchy() && g->tag() == tag) walked.push_back(g.get());
      }
      ASSERT_EQ(engine.FindGameObjectsWithTag(tag), walked) << step << " " << tag;
      ASSERT_EQ(engine.CountGameObjectsWithTag(tag), walked.size()) << step << " " << tag;
    }
  }
}

// Scene order as it stands when each object's turn comes: an object switched on later in the order
// runs this frame, one switched off before its turn does not, one made during the frame waits.
TEST_F(ListsTest, UpdateFollowsChangesMadeDuringTheWalk) {
  std::vector<std::string> updated;
  std::vector<Step*> steps;
  GameObject* tmpl = nullptr;
  Load([&](Scene& s) {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      GameObject& o = s.Create(name);
      steps.push_back(&o.AddComponent<Step>());
      steps.back()->log = &updated;
    }
    tmpl = &s.CreateTemplate("made");
    tmpl->AddComponent<Step>().log = &updated;
  });
  GameObject* a = steps[0]->gameObject();
  GameObject* c = steps[2]->gameObject();
  GameObject* d = steps[3]->gameObject();
  GameObject* e = steps[4]->gameObject();
  a->SetActive(false);
  d->SetActive(false);
  steps[1]->switchOn = d;   // later in the order: runs this frame
  steps[1]->copyOf = tmpl;  // waits for the next frame
  steps[2]->switchOn = a;   // earlier: next frame
  steps[2]->switchOff = e;  // later: skipped this frame
  Frames(1);
  EXPECT_EQ(updated, (std::vector<std::string>{"b", "c", "d"}));
  updated.clear();
  c->SetActive(false);
  e->SetActive(true);
  Frames(1);
  EXPECT_EQ(updated, (std::vector<std::string>{"a", "b", "d", "e", "made"}));
}

TEST(DrawListTest, ACopyKeepsItsTextsWhenTheOriginalIsRebuilt) {
  DrawList list;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  std::string changing = "Score\n7";
  c.text = list.Keep(changing);
  list.commands.push_back(c);
  for (int i = 0; i < 2000; ++i) list.Keep("filler that makes the list take more chunks");
  DrawList copy = list;
  changing = "gone";
  list.Clear();
  list.Keep("overwrites the first chunk of the original");
  ASSERT_EQ(copy.commands.size(), 1u);
  EXPECT_EQ(copy.commands[0].text, "Score\n7");
  const DrawList moved = std::move(copy);
  EXPECT_EQ(moved.commands[0].text, "Score\n7");
}

}  // namespace
}  // namespace vintrel
