/*
 * Leads a player through a live run by working out each frame which step the game state calls for,
 * then setting the hint and moving a ring to the matching control. Start or ReplayBtn arms the
 * guide, Update calls Begin once a fresh run is going, and Finish ends it and stores that it is
 * done. While it runs, StepFromState picks the step, Show aims the ring through PointAt or
 * PointAtWorld, and StepAsideForCards comes last to hide or restore the hint and Skip.
 */
#include "meta/first_run_guide.h"

#include "core/instances.h"
#include "core/stored_keys.h"
#include "core/ui_refs.h"
#include "platform/camera.h"
#include "platform/rect_transform.h"

namespace {
// Asks for the whole hierarchy, unlike ui::IsShown, so an object under a hidden parent counts as
// hidden.
bool ShownInScene(const Ref<SceneObject>& r) {
  SceneObject* o = r.Get();
  return o && o->ActiveInHierarchy();
}

// The comparisons are strict: rectangles that merely share an edge, such as 0..100 and 100..200,
// do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

void FirstRunGuide::Start() {
  // Only a person at the screen meets it by itself; scripts and tools ask
  // for it with the replay button.
  if (Engine::Current().Caps().playerAtScreen && stored::TutorialDone.Int() == 0) armed = true;
  ui::SetShown(guideCoachMark, false);
}

void FirstRunGuide::SkipBtn() {
  ButtonSound2();
  Finish();
}

// Nothing is shown yet; Update starts the guide at the next run that was not loaded from a save.
void FirstRunGuide::ReplayBtn() {
  ButtonSound2();
  Store().SetInt(stored::TutorialDone.Key(), 0);
  armed = true;
}

void FirstRunGuide::Begin() {
  armed = false;
  placed_ = false;
  GameManager* gm = GM();
  // The baseline for spotting a placement: only a fall in the count from here on sets placed_.
  lastBuildCount_ = gm ? gm->canBuildCount : 0;
  speedAtLastStep_ = gm ? gm->playSpeed : 1;
  step = OpenBuild;
  ui::SetShown(guideCoachMark, true);
  Show(step);
  StepAsideForCards();
}

void FirstRunGuide::Finish() {
  armed = false;
  step = -1;
  ui::SetShown(guideCoachMark, false);
  Store().SetInt(stored::TutorialDone.Key(), 1);
}

void FirstRunGuide::Update() {
  GameManager* gm = GM();
  if (!gm) return;
  if (step < 0) {
    // A resumed run is not a first run: the guide waits for a new one.
    if (armed && gm->gameStart && !gm->isLoaded && !gm->gameOver) Begin();
    return;
  }
  // TutorialDone is not written here, so a guide cut short is not taken as finished.
  if (gm->gameOver || !gm->gameStart) {
    // The run ended (or went back to the title) before the guide did: it
    // starts over with the next run.
    step = -1;
    armed = true;
    ui::SetShown(guideCoachMark, false);
    return;
  }
  // Compared with the previous frame, not with the start, so a count going 3, 5, 4 still shows a
  // placement at the last change. This has to precede StepFromState, which reads placed_.
  if (gm->canBuildCount < lastBuildCount_) placed_ = true;
  lastBuildCount_ = gm->canBuildCount;
  int now = StepFromState();
  // The speed is noted in the frame the step is entered, so the test below can succeed only in a
  // later frame. step must still hold the old value here, which is why it is assigned further
  // down.
  if (now == TrySpeed && step != TrySpeed) speedAtLastStep_ = gm->playSpeed;
  if (now == TrySpeed && gm->playSpeed != speedAtLastStep_) {
    Finish();
    return;
  }
  step = now;
  Show(step);
  StepAsideForCards();
}

// The first matching test wins. TrySpeed holds once reached, even after the wave ends, and a
// placement outranks a new preview. The earlier steps follow the state both ways: dropping the
// preview leads back to PickOffer or OpenBuild. Update has already checked that GM() is not null.
int FirstRunGuide::StepFromState() {
  GameManager* gm = GM();
  BuildManager* bm = Board();
  if (gm->waveIsStart || step == TrySpeed) return TrySpeed;
  if (placed_) return ShownInScene(startWaveBtn) ? StartWave : CloseBuild;
  if (bm && bm->pre) return bm->preCanBuild ? FixPreview : DragPreview;
  return ui::IsShown(gm->buildCanvas) ? PickOffer : OpenBuild;
}

void FirstRunGuide::Show(int s) {
  // A step without a hint leaves the previous text standing, while the ring still moves.
  if (s >= 0 && s < static_cast<int>(hints.size())) ui::SetText(guideHintText, hints[s]);
  switch (s) {
    case OpenBuild:
    case CloseBuild: PointAt(buildCanvasBtn.Get()); break;
    // Picks the first usable button of the hand; if there is none, offer stays null and PointAt
    // hides the ring.
    case PickOffer: {
      SceneObject* offer = nullptr;
      if (BuildManager* bm = Board())
        for (const Ref<Button>& b : bm->roadAndTurretBtns)
          if (Button* btn = b.Get(); btn && btn->IsUsable()) {
            offer = btn->gameObject();
            break;
          }
      PointAt(offer);
      break;
    }
    case DragPreview: {
      // The far end of the first road, where the next road piece joins.
      WaveSpawner* ws = Spawner();
      // Each test guards the next, because back() on an empty list is undefined and the last
      // waypoint may itself be null.
      bool found = ws && !ws->wayPoints.empty() && !ws->wayPoints[0].empty() && ws->wayPoints[0].back();
      glm::vec3 end = found ? ws->wayPoints[0].back()->transform.Position() : glm::vec3(0);
      PointAtWorld(found, end.x, end.z);
      break;
    }
    case FixPreview: PointAt(fixRoadBtn.Get()); break;
    case StartWave: PointAt(startWaveBtn.Get()); break;
    case TrySpeed: PointAt(fastModeBtn.Get()); break;
    default: PointAt(nullptr);
  }
}

void FirstRunGuide::PointAt(SceneObject* target) {
  RectTransform* ring = guideHighlight.Get();
  if (!ring) return;
  // A target that is null, inactive or without a RectTransform has no place on the canvas, so the
  // ring is hidden rather than left at the previous control.
  RectTransform* rt = target && target->ActiveInHierarchy() ? target->GetComponent<RectTransform>() : nullptr;
  ring->gameObject()->SetActive(rt != nullptr);
  if (!rt) return;
  Rect r = rt->CanvasRect();
  // The margin counts on both sides: with 30, a control of 200 by 80 gets a ring of 260 by 140.
  Place(*ring, r.Center(), r.Size() + glm::vec2(2 * highlightMargin));
}

void FirstRunGuide::Place(RectTransform& ring, glm::vec2 centre, glm::vec2 size) {
  ring.sizeDelta = size;
  // Centred on the point whatever pivot the ring was authored with.
  ring.SetCanvasPosition(centre + (ring.pivot - glm::vec2(0.5f)) * size);
}

void FirstRunGuide::PointAtWorld(bool found, float x, float z) {
  RectTransform* ring = guideHighlight.Get();
  Camera* camera = Camera::Main();
  if (!ring) return;
  ring->gameObject()->SetActive(found && camera);
  if (!found || !camera) return;
  glm::vec3 screen = camera->WorldToScreenPoint({x, 0, z});
  // A point on the ground has no rectangle to measure, so the ring has a fixed size, 220 across
  // with a margin of 30.
  Place(*ring, glm::vec2(screen), glm::vec2(160 + 2 * highlightMargin));
}

void FirstRunGuide::StepAsideForCards() {
  SceneObject* marks[] = {ui::ObjectOf(guideHintText), ui::ObjectOf(guideSkipBtn)};
  std::vector<Rect> open;
  for (const Ref<SceneObject>& card : cards)
    if (ShownInScene(card))
      if (RectTransform* rt = card->GetComponent<RectTransform>()) open.push_back(rt->CanvasRect());
  bool covered = false;
  // Marks are measured even while hidden, otherwise they would count as uncovered and flicker back
  // under an open card. One covered mark is enough to hide both.
  for (SceneObject* mark : marks)
    if (RectTransform* rt = mark ? mark->GetComponent<RectTransform>() : nullptr)
      for (const Rect& r : open) covered = covered || Overlaps(rt->CanvasRect(), r);
  // ActiveSelf() equal to covered means the mark is in the wrong state, so SetActive is called
  // only on a change.
  for (SceneObject* mark : marks)
    if (mark && mark->ActiveSelf() == covered) mark->SetActive(!covered);
}

void FirstRunGuide::VisitFields(FieldVisitor& v) {
  v.Field("hints", hints);
  v.Field("highlightMargin", highlightMargin);
  v.Field("step", step);
  v.Field("armed", armed);
  v.Ref("guideCoachMark", guideCoachMark);
  v.Ref("guideHighlight", guideHighlight);
  v.Ref("guideHintText", guideHintText);
  v.Ref("guideSkipBtn", guideSkipBtn);
  v.Ref("buildCanvasBtn", buildCanvasBtn);
  v.Ref("fixRoadBtn", fixRoadBtn);
  v.Ref("startWaveBtn", startWaveBtn);
  v.Ref("fastModeBtn", fastModeBtn);
}
