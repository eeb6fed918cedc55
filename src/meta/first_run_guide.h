#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/ref.h"

class Button;
class RectTransform;
class Text;

// The guided first run: coach marks that walk a new player through one build
// phase (open the build panel, pick an offer, drag its preview onto the open
// end of a road, fix it, close the panel, start the wave, try the speed
// button). Each step is read from the game's own state every frame, so it
// moves on only when the player has done it, and steps back when they undo
// it. The marks never take a tap but the Skip button's; the game plays the
// same with or without them. Finishing or skipping stores "TutorialDone";
// the Options and Guide panels can ask for it again on the next run. While a
// panel the player opened (an offer's card, the upgrade panel) lies where the
// hint or Skip stand, those two step aside until it closes.
class FirstRunGuide : public Component {
 public:
  TD_COMPONENT(FirstRunGuide)
  enum Step { OpenBuild, PickOffer, DragPreview, FixPreview, CloseBuild, StartWave, TrySpeed, kSteps };

  // The coach mark: a ring around the control to use and a one-line hint.
  Ref<SceneObject> guideCoachMark;
  Ref<RectTransform> guideHighlight;
  Ref<Text> guideHintText;
  Ref<Button> guideSkipBtn;
  // What the steps point at (the build hand is BuildManager's).
  Ref<SceneObject> buildCanvasBtn, fixRoadBtn, startWaveBtn, fastModeBtn;
  // The panels the hint and Skip never cover (set by the scene builder).
  std::vector<Ref<SceneObject>> cards;
  // One hint per step, in step order (content/texts.json).
  std::vector<std::string> hints;
  // Canvas units the ring reaches past its control on each side.
  float highlightMargin = 30;
  // The step shown, -1 while the guide is not running.
  int step = -1;
  // The guide begins when the next run starts.
  bool armed = false;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

  void SkipBtn();
  // Clears "TutorialDone" and arms the guide for the next run.
  void ReplayBtn();

 private:
  void Begin();
  void Finish();
  // The step the game's state says the player is at.
  int StepFromState();
  void Show(int s);
  void PointAt(SceneObject* target);
  void PointAtWorld(bool found, float x, float z);
  static void Place(RectTransform& ring, glm::vec2 centre, glm::vec2 size);
  void StepAsideForCards();

  // Progress the state alone cannot tell: a placement was made (the build
  // count fell) and the speed when the last step began.
  bool placed_ = false;
  int lastBuildCount_ = 0;
  float speedAtLastStep_ = 0;
};
