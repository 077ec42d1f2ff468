#include <string>

#include "board/Masters.h"
#include "circles/Blocks.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/PointAnim.h"
#include "game/RateShare.h"
#include "scenes/BoardPieces.h"
#include "scenes/Extras.h"
#include "scenes/Palette.h"
#include "scenes/Scenes.h"
#include "scenes/Ui.h"

namespace vintrel {

namespace {

// The board's new circle; its colour is picked when it starts.
GameObject& CircleTemplate(Scene& scene, const std::string& name) {
  GameObject& t = scene.CreateTemplate(name);
  t.SetCollider(true);
  auto& blocks = MakeCircle<Blocks>(t, kCircleStartScale, Color{});
  blocks.mycolor.assign(palette::kCircles.begin(), palette::kCircles.end());
  return t;
}

// A board object, off until the game manager picks its grid mode, with a faint cell grid below it.
template <class Master>
void Board(Scene& scene, GameMg& mg, GameObject& endMsg, Camera& cam) {
  constexpr int n = Master::N;
  const GridMode& mode = *FindGridMode(n);
  GameObject& board = scene.Create(std::string(mode.boardName));
  mg.Modes[mode.board] = &board;
  const float e = static_cast<float>(n - 1) / 2;
  for (int ix = 0; ix < n; ++ix) {
    for (int iy = 0; iy < n; ++iy)
      BoardCell(scene, board, "Cell", {-e + static_cast<float>(ix), -e + static_cast<float>(iy)});
  }
  auto& master = board.AddComponent<Master>();
  master.circleNew = &CircleTemplate(scene, "Circle" + std::to_string(n));
  master.EndMSG = &endMsg;
  master.mycam = &cam;
  board.SetActive(false);
}

// The point marker: a white disc with a dark "+1", alike on both themes (the fade turns the disc
// white; on the light board it gets the outline every pale circle gets). It is drawn above the
// cells but beneath every circle, and the labels are drawn over the whole board, so as it rises
// it passes behind a neighbour's number or a label and never hides one. It starts above its
// place, clear of the dying circle's own number.
GameObject& PointTemplate(Scene& scene, const std::string& name) {
  constexpr Vec2 kAbove{0, 0.55f};    // clear of a circle's number, which is about 0.5 high
  constexpr int kBeneathCircles = 0;  // cells are drawn at -1, circles from 1 up
  GameObject& t = scene.CreateTemplate(name);
  t.SetLocalScale({0.5f, 0.5f, 1});
  auto& sprite = t.AddComponent<Sprite>();
  sprite.shape = Shape::Circle;
  sprite.order = kBeneathCircles;
  sprite.offset = kAbove;
  auto& text = t.AddComponent<WorldText>();
  text.text = "+1";
  text.color = palette::kNumber;
  text.size = 0.5f;
  text.order = kBeneathCircles;  // after its own disc, which comes first in the object
  text.offset = kAbove;
  text.fadesWithSprite = true;
  t.AddComponent<PointAnim>();
  return t;
}

// The header: the two labels side by side over the board, "new best" and the end's title and
// hint below them. On a landscape screen they stand either side of the board: the score and the
// hint on the left, the best, "new best" and the title on the right.
const ScreenRect kScoreAt{{0.5f, 1}, {-238, -110}, {420, 150}, {{0.5f, 0.5f}, {-570, 120}, {440, 150}}};
const ScreenRect kBestAt{{0.5f, 1}, {238, -110}, {420, 150}, {{0.5f, 0.5f}, {570, 120}, {440, 150}}};
const ScreenRect kNewBestAt{{0.5f, 1}, {0, -235}, {1000, 70}, {{0.5f, 0.5f}, {570, 0}, {440, 70}}};
const ScreenRect kEndTitle{{0.5f, 1}, {0, -330}, {1000, 95}, {{0.5f, 0.5f}, {570, -90}, {440, 95}}};
const ScreenRect kEndHint{{0.5f, 1}, {0, -415}, {900, 60}, {{0.5f, 0.5f}, {-570, 0}, {440, 60}}};

// The rate card and its parts, from the screen's middle; on a landscape screen the card is lower,
// to stay clear of the end's title and of the buttons.
ScreenRect Card(Vec2 offset, Vec2 size, Vec2 wide, Vec2 wideSize) {
  return {{0.5f, 0.5f}, offset, size, {{0.5f, 0.5f}, wide, wideSize}};
}

}  // namespace

void BuildGameScene(Scene& scene) {
  Camera& cam = MainCamera(scene, 5);

  GameObject& manager = scene.Create("GameManager");
  auto& mg = manager.AddComponent<GameMg>();

  // End of game: a light dim over the whole window, so the final board still reads, and the end's
  // texts outside the board, on plates of their own (AddEndPlates).
  GameObject& endMsg = ui::Element(scene, nullptr, "EndMSG", ScreenRect{});
  GameObject* endTexts[2];
  {
    auto& layer = *endMsg.GetComponent<ScreenRect>();
    layer.fillsWindow = true;
    layer.beneath = true;
    auto& dim = endMsg.AddComponent<ScreenImage>();
    dim.color = palette::kOverlay;
    dim.cornerRadius = 0;
    endTexts[0] =
        ui::Title(scene, &endMsg, "EndTitle", kEndTitle, "BOARD FULL", 80, palette::kInk).gameObject();
    endTexts[1] = ui::Text(scene, &endMsg, "EndHint", kEndHint, "Tap \u21BB to play again", 46, palette::kInk)
                      .gameObject();
  }
  endMsg.SetActive(false);

  Board<Master5>(scene, mg, endMsg, cam);
  Board<Master4>(scene, mg, endMsg, cam);
  Board<Master3>(scene, mg, endMsg, cam);

  mg.ScoreT = &ui::Text(scene, nullptr, "ScoreT", kScoreAt, "Score \n0", 60, palette::kInk);
  mg.HighScoreT = &ui::Text(scene, nullptr, "HighScoreT", kBestAt, "Best \n0", 60, palette::kInk);
  mg.NewBestT = &ui::Text(scene, nullptr, "NewBestT", kNewBestAt, "", 56, palette::kAccent);

  // Home and play again, centred; at the end they step aside for the share button.
  auto row = [&endMsg](float x) {
    ScreenRect at{{0.5f, 0}, {x, 190}, {180, 180}, {{0.5f, 0}, {x, 110}, {170, 170}}};
    at.asideWhile = &endMsg;
    at.aside = at.wideAside = {-150, 0};
    return at;
  };
  ui::MakeButton(scene, nullptr, {"HomeButton", row(-150), "\u2302", 96, ui::kPlainButton, "Home"}, mg,
                 &GameMg::Home, "Home");
  ui::MakeButton(scene, nullptr, {"ReloadButton", row(150), "\u21BB", 96, ui::kPlainButton, "Play again"}, mg,
                 &GameMg::Relaod, "Relaod");

  // The rate prompt, off until a good game ends.
  GameObject& rate = ui::Element(scene, nullptr, "RateUI", Card({0, 0}, {900, 720}, {0, 50}, {900, 560}));
  {
    auto& card = rate.AddComponent<ScreenImage>();
    card.color = palette::kCard;
    card.cornerRadius = 48;
    auto& share = rate.AddComponent<RateShare>();
    (void)share;
    ui::Title(scene, &rate, "RateTitle", Card({0, 130}, {640, 100}, {0, 165}, {560, 90}), "Enjoying Vintrel?",
              64, palette::kInk);
    ui::Text(scene, &rate, "RateText", Card({0, 0}, {800, 100}, {0, 70}, {800, 90}),
             "Rate it in the store \u2605", 54, palette::kInk);
    ui::MakeButton(
        scene, &rate,
        {"RateButton", Card({0, -200}, {460, 150}, {0, -110}, {460, 150}), "RATE", 64, ui::kAccentButton}, mg,
        &GameMg::RateFun, "RateFun");
    ui::MakeButton(scene, &rate,
                   {"CloseRateButton", Card({385, 275}, {110, 110}, {385, 290}, {110, 110}), "\u2715", 56,
                    ui::kPlainButton, "Close"},
                   mg, &GameMg::CloseRateUI, "CloseRateUI");
  }
  rate.SetActive(false);
  mg.rateui = &rate;
  // The rate card covers the end message, which shows again when the card goes.
  for (GameObject* t : endTexts) t->GetComponent<ScreenRect>()->hiddenUnder = &rate;

  mg.Point = &PointTemplate(scene, "Point");
  mg.Point2 = &PointTemplate(scene, "Point2");
  mg.white = palette::kDay;
  mg.txtcolorb = palette::kInkOnDay;
  mg.txtcolorw = palette::kInk;
  mg.mycam = &cam;

  AddEndShareButton(scene, endMsg);
  AddEndPlates(scene, endMsg);
}

}  // namespace vintrel
