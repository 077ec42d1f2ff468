#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Components.h"

namespace vintrel {

// The main menu: grid choice, help, and the light/dark theme switch.
class MenuController final : public BehaviourBase<MenuController> {
 public:
  // Grid mode of the next game; 0 until the first choice.
  static int ModeNum;
  GameObject* Number1 = nullptr;
  GameObject* ExitHelpBt = nullptr;
  GameObject* ShowNumber1 = nullptr;
  GameObject* ShowNumber2 = nullptr;
  GameObject* helpGrid = nullptr;
  GameObject* NextBT = nullptr;
  GameObject* Menu = nullptr;
  GameObject* Msg2 = nullptr;
  GameObject* Msg3 = nullptr;
  GameObject* shownum3 = nullptr;
  GameObject* shownum4 = nullptr;
  GameObject* showHelpSc = nullptr;
  // Theme: 1 light, 0 dark; dark at every launch.
  static int a;
  Camera* mycam = nullptr;
  Color black;
  Color white;
  Color txtcolorw;
  Color txtcolorb;
  ScreenText* text1 = nullptr;
  ScreenText* text2 = nullptr;
  ScreenText* text3 = nullptr;
  ScreenImage* linei = nullptr;
  // Other texts straight on the background (a best beside a Continue button): they follow the
  // theme as text1 to text3 do.
  std::vector<ScreenText*> onBackground;
  ScreenImage* Mode = nullptr;  // the theme button's image
  Icon night;
  Icon day;

  void Start() override;
  void fThreStart();
  void FourStart();
  void FiveStart();
  void OnHelp();
  void OnModeSwitch();
  void OnExitHelp();
  // The text colour of the theme showing now.
  const Color& Ink() const { return a == 1 ? txtcolorb : txtcolorw; }

 private:
  void ApplyTheme(const Color& background, const Color& text, const Icon& icon);
};

}  // namespace vintrel
