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

// The point marker: a white disc with a dark "+1"; on the light theme the disc is left out, as
// the fade turns it white. The "+1" fades with the disc's tint on both themes, and both are drawn
// above the marker's place, so they rise from over the dying circle and never cover its number.
GameObject& PointTemplate(Scene& scene, const std::string& name, bool disc) {
  constexpr Vec2 kAbove{0, 0.55f};  // clear of a circle's number, which is about 0.5 high
  GameObject& t = scene.CreateTemplate(name);
  t.SetLocalScale({0.5f, 0.5f, 1});
  auto& sprite = t.AddComponent<Sprite>();
  sprite.shape = disc ? Shape::Circle : Shape::None;
  sprite.order = 5;
  sprite.offset = kAbove;
  auto& text = t.AddComponent<WorldText>();
  text.text = "+1";
  text.color = palette::kNumber;
  text.size = 0.5f;
  text.order = 6;
  text.offset = kAbove;
  text.fadesWithSprite = true;
  t.AddComponent<PointAnim>();
  return t;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  Camera& cam = MainCamera(scene, 5);

  GameObject& manager = scene.Create("GameManager");
  auto& mg = manager.AddComponent<GameMg>();

  // End of game: a dim layer over the board under the labels and buttons, so they stay legible.
  GameObject& endMsg =
      ui::Element(scene, nullptr, "EndMSG", ScreenRect{{0.5f, 0.5f}, {0, 0}, {1080 * 3, 1920 * 3}});
  GameObject* endTexts[2];
  {
    auto& dim = endMsg.AddComponent<ScreenImage>();
    dim.color = palette::kOverlay;
    dim.cornerRadius = 0;
    endTexts[0] = ui::Title(scene, &endMsg, "EndTitle", ScreenRect{{0.5f, 0.5f}, {0, 80}, {1000, 160}},
                            "BOARD FULL", 110, palette::kInk)
                      .gameObject();
    endTexts[1] = ui::Text(scene, &endMsg, "EndHint", ScreenRect{{0.5f, 0.5f}, {0, -60}, {1000, 100}},
                           "Tap \u21BB to play again", 54, palette::kInk)
                      .gameObject();
  }
  endMsg.SetActive(false);

  Board<Master5>(scene, mg, endMsg, cam);
  Board<Master4>(scene, mg, endMsg, cam);
  Board<Master3>(scene, mg, endMsg, cam);

  mg.ScoreT = &ui::Text(scene, nullptr, "ScoreT", ScreenRect{{0.5f, 1}, {-238, -200}, {420, 200}},
                        "Score \n0", 64, palette::kInk);
  mg.HighScoreT = &ui::Text(scene, nullptr, "HighScoreT", ScreenRect{{0.5f, 1}, {238, -200}, {420, 200}},
                            "Best \n0", 64, palette::kInk);
  mg.NewBestT = &ui::Text(scene, nullptr, "NewBestT", ScreenRect{{0.5f, 1}, {0, -380}, {1000, 100}}, "", 64,
                          palette::kAccent);

  ui::MakeButton(scene, nullptr,
                 {"HomeButton", {{0.5f, 0}, {-150, 190}, {180, 180}}, "\u2302", 96, ui::kPlainButton, "Home"},
                 mg, &GameMg::Home, "Home");
  ui::MakeButton(
      scene, nullptr,
      {"ReloadButton", {{0.5f, 0}, {150, 190}, {180, 180}}, "\u21BB", 96, ui::kPlainButton, "Play again"}, mg,
      &GameMg::Relaod, "Relaod");

  // The rate prompt, off until a good game ends.
  GameObject& rate = ui::Element(scene, nullptr, "RateUI", ScreenRect{{0.5f, 0.5f}, {0, 0}, {900, 640}});
  {
    auto& card = rate.AddComponent<ScreenImage>();
    card.color = palette::kCard;
    card.cornerRadius = 48;
    auto& share = rate.AddComponent<RateShare>();
    (void)share;
    ui::Title(scene, &rate, "RateTitle", ScreenRect{{0.5f, 0.5f}, {0, 180}, {800, 110}}, "Enjoying Vintrel?",
              72, palette::kInk);
    ui::Text(scene, &rate, "RateText", ScreenRect{{0.5f, 0.5f}, {0, 40}, {800, 120}},
             "Rate it in the store \u2605", 54, palette::kInk);
    ui::MakeButton(scene, &rate,
                   {"RateButton", {{0.5f, 0.5f}, {0, -160}, {460, 150}}, "RATE", 64, ui::kAccentButton}, mg,
                   &GameMg::RateFun, "RateFun");
    ui::MakeButton(
        scene, &rate,
        {"CloseRateButton", {{0.5f, 0.5f}, {370, 240}, {110, 110}}, "\u2715", 56, ui::kPlainButton, "Close"},
        mg, &GameMg::CloseRateUI, "CloseRateUI");
  }
  rate.SetActive(false);
  mg.rateui = &rate;
  // The rate card covers the end message, which shows again when the card goes.
  for (GameObject* t : endTexts) t->GetComponent<ScreenRect>()->hiddenUnder = &rate;

  mg.Point = &PointTemplate(scene, "Point", true);
  mg.Point2 = &PointTemplate(scene, "Point2", false);
  mg.white = palette::kDay;
  mg.txtcolorb = palette::kInkOnDay;
  mg.txtcolorw = palette::kInk;
  mg.mycam = &cam;

  AddEndShareButton(scene, endMsg);
}

}  // namespace vintrel
