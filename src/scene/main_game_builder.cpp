/*
 * Builds the game scene in one pass in which later steps find the objects of earlier ones by name.
 * The core controllers, poolers and sound player come first, then the authored UI, and their
 * objects are entered in the name table of the shared SceneContext. The Add...Objects hooks
 * receive that same context, after which the pools are filled, references wired and buttons bound.
 * Need and its relatives stop the build with the content path of whatever the layout lacks, so a
 * broken layout shows up on loading and not at a later click.
 */
#include "scene/main_game_builder.h"

#include <stdexcept>

#include "core/bonus_level_notes.h"
#include "core/clear_fail_canvas.h"
#include "core/extra_reward.h"
#include "core/game_manager.h"
#include "meta/achievements_panel.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/mesh_renderer.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/text.h"
#include "pools/enemy_object_pooler.h"
#include "pools/he_object_pooler.h"
#include "pools/object_pooler.h"
#include "presentation/cap_tags.h"
#include "presentation/cyr_ctrl.h"
#include "presentation/dont_destroy.h"
#include "presentation/in_processing_text.h"
#include "presentation/res_change_canvas.h"
#include "presentation/res_inc_text.h"
#include "presentation/scene_fader.h"
#include "presentation/sound_manager.h"
#include "presentation/wave_text_noti.h"
#include "scene/achievements_objects.h"
#include "scene/building_objects.h"
#include "scene/content/content_fill.h"
#include "scene/field_wiring.h"
#include "scene/meta_objects.h"
#include "scene/shop_objects.h"
#include "scene/stats_objects.h"
#include "scene/ui_builder.h"

namespace {
// Accepts null and then returns an empty Ref, so a lookup that found nothing can be passed
// straight in.
template <class T>
Ref<T> ComponentOf(SceneObject* o) {
  return Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

// Adds one pool per content entry, with the entry's template name replaced by the registered
// template. poolerIndex serves only the error text, and must be the index of the pooler that the
// entries belong to.
template <class Pooler>
void FillPooler(SceneObject* obj, const std::vector<SceneContent::PoolEntry>& entries,
                const std::map<std::string, TemplateRef>& templates, size_t poolerIndex) {
  auto* pooler = obj->GetComponent<Pooler>();
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    auto it = templates.find(e.templ);
    // An unknown name stops the build here and is reported with the entry's index, as in
    // "/2/template" for the third entry.
    if (it == templates.end())
      throw std::runtime_error("content/pools.json: /" + SceneContent::PoolerNames()[poolerIndex] + "/" +
                               std::to_string(i) + "/template: no template named \"" + e.templ +
                               "\" was registered by the scene");
    pooler->pools.push_back(typename Pooler::Pool{e.tag, it->second, e.size});
  }
}
}  // namespace

// Both content arguments are kept by reference and must outlive the builder. The context's two
// tables start empty and are filled during Build.
MainGameBuilder::MainGameBuilder(Scene& scene, const nlohmann::json& content, const SceneContent& sceneContent)
    : sceneContent_(sceneContent), ctx_{scene, content, {}, {}} {}

// The order matters. The UI must exist before anything is looked up in it, FillPools needs the
// templates that are in the context by then, and BindButtons reads the button lists that
// WireGameManager fills.
void MainGameBuilder::Build() {
  MakeCore();
  MakePoolers();
  MakeSound();
  MakeUi();
  AddBoardObjects(ctx_);
  AddWaveObjects(ctx_);
  AddBuildingObjects(ctx_);
  AddMetaObjects(ctx_);
  AddStatsObjects(ctx_);
  AddShopObjects(ctx_);
  AddAchievementObjects(ctx_);
  FillPools();
  WireGameManager();
  WireFeedback();
  BindButtons();
  FitTitleToPlatform();
}

void MainGameBuilder::FitTitleToPlatform() {
  // Where the program can quit, the authored layout stays untouched.
  if (ctx_.scene.GetEngine().Caps().canQuit) return;
  // No Exit where the program cannot end itself: its row partner (and the
  // reward notice under it) move to the middle, so the title shows no gap.
  SceneObject* exit = Need("exitBtn");
  // Exit is hidden, not removed, so the binding made on it by BindButtons and its entry in the
  // name table remain valid.
  exit->SetActive(false);
  // The row is recognised by an exactly equal y: a button at -200 is a partner of an Exit at -200,
  // one at -201 is not. Only direct children of Exit's parent are considered.
  float row = exit->GetComponent<RectTransform>()->anchoredPosition.y;
  SceneObject* title = exit->transform.Parent();
  if (!title) return;
  for (SceneObject* o : title->transform.Children()) {
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt || o == exit) continue;
    if ((o->GetComponent<Button>() && rt->anchoredPosition.y == row) || o->name == "missionCheckText")
      rt->anchoredPosition.x = 0;
  }
}

// For elements the scene cannot do without; optional ones are looked up with ctx_.Named, which
// leaves the null to the caller.
SceneObject* MainGameBuilder::Need(const std::string& name) const {
  SceneObject* o = ctx_.Named(name);
  if (!o) throw std::runtime_error("content/ui.json: /mainGame: no UI element named \"" + name + "\"");
  return o;
}

// Searches below one root, for names that occur in more than one panel. The name table holds a
// single object per name and could return the one from the wrong panel.
SceneObject* MainGameBuilder::NeedIn(SceneObject* root, const std::string& name) const {
  SceneObject* o = FieldWiring::FindBelow(root, name);
  if (!o)
    throw std::runtime_error("content/ui.json: /mainGame: no UI element named \"" + name + "\" inside \"" +
                             root->name + "\"");
  return o;
}

// Also rejects an element that exists under the right name but was authored as something other
// than a button.
Button* MainGameBuilder::NeedButton(const std::string& name) const {
  SceneObject* o = Need(name);
  auto* b = o->GetComponent<Button>();
  if (!b) throw std::runtime_error("content/ui.json: /mainGame: \"" + name + "\" must be a button");
  return b;
}

void MainGameBuilder::MakeCore() {
  SceneObject* obj = ctx_.scene.CreateObject("GameManager");
  gm_ = obj->AddComponent<GameManager>();
  ContentView levels = ContentView::Section(ctx_.content, "levels");
  // The controller's values come from two places: its own section, then the rest of levels.json
  // without that section. Both fills must precede the copies of the start values below, or the run
  // would begin with values the content has not set.
  ContentFill::Apply(*gm_, levels.At("gameManager"));
  ContentFill::Apply(*gm_, levels, {"gameManager"});
  // The two result-panel icons belong to ExtraReward.
  ContentFill::Apply(*gm_, Sprites(), {"gemSprite", "watchSprite"});
  // A run begins at its start values.
  gm_->health = gm_->startHealth;
  gm_->gold = gm_->startGold;
  gm_->mineral = gm_->startMineral;
  gm_->gas = gm_->startGas;
  // The controller is not made by UiBuilder, so it is entered by hand for lookups by name.
  ctx_.named["GameManager"] = obj;

  // The one object that outlives reloads of the scene.
  ctx_.scene.CreateObject("DontDestroy")->AddComponent<DontDestroy>();
}

// The poolers are created empty, and FillPools gives them their pools later. The names entered
// here must equal those in SceneContent::PoolerNames, as FillPools finds the objects through that
// list.
void MainGameBuilder::MakePoolers() {
  SceneObject* a = ctx_.scene.CreateObject("ObjectPooler");
  a->AddComponent<ObjectPooler>();
  SceneObject* b = ctx_.scene.CreateObject("EnemyObjectPooler");
  b->AddComponent<EnemyObjectPooler>();
  SceneObject* c = ctx_.scene.CreateObject("HEObjectPooler");
  c->AddComponent<HEObjectPooler>();
  ctx_.named["ObjectPooler"] = a;
  ctx_.named["EnemyObjectPooler"] = b;
  ctx_.named["HEObjectPooler"] = c;
}

void MainGameBuilder::MakeSound() {
  SceneObject* obj = ctx_.scene.CreateObject("SoundManager");
  sound_ = obj->AddComponent<SoundManager>();
  ctx_.named["SoundManager"] = obj;
  // Makes one audio source as a child of the SoundManager object. A negative index means a single
  // source named exactly like its field; otherwise the index is appended, so "arrowSound" with
  // index 2 becomes "arrowSound2".
  auto make = [&](const std::string& field, int index) {
    const SceneContent::SourceSpec& spec = sceneContent_.sources.at(field);
    std::string name = index < 0 ? field : field + std::to_string(index);
    auto* src = ctx_.scene.CreateObject(name, obj)->AddComponent<AudioSource>();
    src->clip = spec.clip;
    src->volume = spec.volume;
    src->loop = spec.loop;
    return Ref<AudioSource>(src);
  };
  // These two tables tie the field names used in content to the members of SoundManager. They hold
  // pointers into the component, so the loops below write straight into its fields.
  std::map<std::string, Ref<AudioSource>*> singles{
      {"backgroundSound", &sound_->backgroundSound}, {"shopSound", &sound_->shopSound},
      {"upgradeSound", &sound_->upgradeSound},       {"btnSound1", &sound_->btnSound1},
      {"btnSound2", &sound_->btnSound2},             {"lackSound", &sound_->lackSound},
      {"buildSound", &sound_->buildSound},           {"rerollSound", &sound_->rerollSound},
      {"bmChangeSound", &sound_->bmChangeSound},     {"clearSound", &sound_->clearSound},
      {"failSound", &sound_->failSound}};
  std::map<std::string, SoundManager::SourceSet*> sets{
      {"breakHpSound", &sound_->breakHpSound},     {"spawnSound", &sound_->spawnSound},
      {"getGoldSound", &sound_->getGoldSound},     {"moveSound", &sound_->moveSound},
      {"arrowSound", &sound_->arrowSound},         {"arrowLv3Sound", &sound_->arrowLv3Sound},
      {"autoSound", &sound_->autoSound},           {"autoLv3Sound", &sound_->autoLv3Sound},
      {"multySound", &sound_->multySound},         {"multyLv3Sound", &sound_->multyLv3Sound},
      {"allSound", &sound_->allSound},             {"allLv3Sound", &sound_->allLv3Sound},
      {"cannonSound", &sound_->cannonSound},       {"cannonLv3Sound", &sound_->cannonLv3Sound},
      {"iceSound", &sound_->iceSound},             {"iceLv3Sound", &sound_->iceLv3Sound},
      {"poisonSound", &sound_->poisonSound},       {"poisonLv3Sound", &sound_->poisonLv3Sound},
      {"peneSound", &sound_->peneSound},           {"peneLv3Sound", &sound_->peneLv3Sound}};
  // at() throws for a name missing from the tables or from the parsed sources. A new sound field
  // therefore has to be added both to the list in SceneContent and to the matching table here.
  for (const std::string& f : SceneContent::SingleSourceFields()) *singles.at(f) = make(f, -1);
  // A set receives its sources in index order: a count of 3 yields the suffixes 0, 1 and 2, and a
  // count of 0 leaves the set empty.
  for (const std::string& f : SceneContent::SourceSetFields())
    for (int i = 0; i < sceneContent_.sources.at(f).count; ++i) sets.at(f)->push_back(make(f, i));
}

void MainGameBuilder::MakeUi() {
  // The builder works on the context's own name table, which is how Need and the later steps find
  // the authored elements.
  UiBuilder ui(ctx_.scene, ctx_.named);
  for (const auto& root : sceneContent_.mainGameUi) ui.Build(root);

  // The selection marker stands on the board, not in the UI.
  SceneObject* noti = ctx_.scene.CreateObject("selectedNoti");
  noti->AddComponent<MeshRenderer>()->model = "selection_marker";
  // Starts hidden, since nothing is selected when the scene opens.
  noti->SetActive(false);
  // Created outside UiBuilder, so it has to be entered in the table by hand.
  ctx_.named["selectedNoti"] = noti;
}

void MainGameBuilder::FillPools() {
  const auto& names = SceneContent::PoolerNames();
  // A pooler that the content does not mention gets an empty list and so no pools, which is not an
  // error.
  auto entries = [&](size_t i) {
    auto it = sceneContent_.pools.find(names[i]);
    return it == sceneContent_.pools.end() ? std::vector<SceneContent::PoolEntry>{} : it->second;
  };
  // The pooler type, the name and the index in each call must belong together: FillPooler asks the
  // named object for exactly that component type and uses the result at once.
  FillPooler<ObjectPooler>(ctx_.Named(names[0]), entries(0), ctx_.templates, 0);
  FillPooler<EnemyObjectPooler>(ctx_.Named(names[1]), entries(1), ctx_.templates, 1);
  FillPooler<HEObjectPooler>(ctx_.Named(names[2]), entries(2), ctx_.templates, 2);
}

// Has to run before BindButtons, which counts the level buttons in the lists wired here.
void MainGameBuilder::WireGameManager() {
  // The HUD's resource texts and the title's gem count share their names with the result panels'.
  Wiring().Wire(*gm_, {{Need("mainCanvas"), Need("gemObj")}, {}});
}

void MainGameBuilder::WireFeedback() {
  // Gain texts start hidden; each remembers where it rests.
  auto* rcc = Need("resChangeCanvas")->AddComponent<ResChangeCanvas>();
  // The texts are appended in number order, so position i in resText is the element "resText"
  // followed by i. The layout must have all nine, 0 to 8, because Need throws on a gap.
  for (int i = 0; i < 9; ++i) {
    SceneObject* t = Need("resText" + std::to_string(i));
    t->AddComponent<ResIncText>();
    rcc->resText.push_back(ComponentOf<Text>(t));
  }
  // The notes that say what opens a greyed bonus level, where the layout has them.
  if (ctx_.Named("specialNeedText0")) Wiring().Wire(*Need("lodChangePanel")->AddComponent<BonusLevelNotes>());
  // The HUD's cap tags, where the layout has them.
  if (SceneObject* tags = ctx_.Named("capTags")) Wiring().Wire(*tags->AddComponent<CapTags>(), {{}, {"goldLostText"}});
  Need("cyrText")->AddComponent<CYRCtrl>();
  // The notice's wording comes from content and replaces whatever the layout holds.
  if (Text* notice = Need("cyrText")->GetComponent<Text>()) notice->text = sceneContent_.notEnough;

  // The clear and fail panels share one component type and the same inner names, so both get
  // identical treatment.
  for (const char* panelName : {"clearCanvas", "failCanvas"}) {
    SceneObject* panel = Need(panelName);
    auto* cfc = panel->AddComponent<ClearFailCanvas>();
    // The wave texts are optional: a layout may leave them off the clear panel.
    Wiring().Wire(*cfc, {{}, {"curText", "bestText"}});
    // Searched inside the current panel, because both panels have a child of this name.
    auto* extra = NeedIn(panel, "extraReward")->AddComponent<ExtraReward>();
    Wiring().Wire(*extra, {{}, {"extraCaptionText"}});
    ContentFill fill(Sprites());
    extra->VisitFields(fill);
    // The caption says what the number counts, in the mode's words.
    if (extra->extraCaptionText) {
      // Reached only if the wiring above found the optional caption, so a layout without one needs
      // no such labels for this step.
      ContentView labels = ContentView::Section(ctx_.content, "texts").At("labels");
      extra->timeCaption = labels.String("playTimeUnitLong");
      extra->gemCaption = labels.String("gemsFound");
    }
  }

  SceneObject* notiObj = Need("waveTextNoti");
  auto* noti = notiObj->AddComponent<WaveTextNoti>();
  Wiring().Wire(*noti);
  noti->tipContents = sceneContent_.tips;
  // Gives the tip line a text from the start, before any tip has been chosen from tipContents.
  if (Text* t = noti->tipText.Get()) t->text = sceneContent_.firstTip;

  Need("inProcessingText")->AddComponent<InProcessingText>();

  // The targets and rewards; the panel's row layout is AddAchievementObjects'.
  ContentFill::Apply(*Need("achievementsPanel")->AddComponent<AchievementsPanel>(),
                     ContentView::Section(ctx_.content, "achievements"), {"panel"});

  SceneObject* faderObj = Need("SceneFader");
  auto* fader = faderObj->AddComponent<SceneFader>();
  fader->img = ComponentOf<Image>(faderObj);
  fader->curve = sceneContent_.fadeCurve;
  // The fader's image must not catch pointer input, or it would block the buttons lying beneath
  // it.
  if (Image* img = fader->img.Get()) img->raycastTarget = false;
}

// The second argument is the content path that goes with the wiring, here the part of ui.json that
// holds this scene's elements.
FieldWiring MainGameBuilder::Wiring() const { return FieldWiring(ctx_.scene, "content/ui.json: /mainGame"); }

ContentView MainGameBuilder::Sprites() const { return ContentView::Section(ctx_.content, "ui").At("sprites"); }

// Fails at build time if the button is missing. The listener holds a Ref instead of the raw
// pointer and checks it on each click, so a click after the controller is gone does nothing.
void MainGameBuilder::Bind(const std::string& button, std::function<void(GameManager&)> action) const {
  Ref<GameManager> gm(gm_);
  NeedButton(button)->AddListener([gm, action] {
    if (GameManager* g = gm.Get()) action(*g);
  });
}

void MainGameBuilder::BindButtons() {
  Bind("gameStartBtn", [](GameManager& g) { g.GameStartBtn(); });
  Bind("continueBtn", [](GameManager& g) { g.ContinueBtn(); });
  Bind("loadBtn", [](GameManager& g) { g.NewLoadCanvasActive(); });
  // Opening and closing the load screen go through the same call, unlike the shop, guide and
  // option panels, which have a separate exit method.
  Bind("loadExitBtn", [](GameManager& g) { g.NewLoadCanvasActive(); });
  Bind("shopBtn", [](GameManager& g) { g.ShopBtn(); });
  Bind("shopExitBtn", [](GameManager& g) { g.ShopExitBtn(); });
  Bind("upgStatsBtn", [](GameManager& g) { g.UpgStatsBtn(); });
  Bind("upgStatsExitBtn", [](GameManager& g) { g.UpgStatsExitBtn(); });
  Bind("guideBtn", [](GameManager& g) { g.GuideBtn(); });
  Bind("guideExitBtn", [](GameManager& g) { g.GuideExitBtn(); });
  Bind("achievementsBtn", [](GameManager& g) { g.AchievementsBtn(); });
  Bind("achievementsExitBtn", [](GameManager& g) { g.AchievementsExitBtn(); });
  Bind("optionBtn", [](GameManager& g) { g.OptionBtn(); });
  Bind("optionExitBtn", [](GameManager& g) { g.OptionExitBtn(); });
  Bind("exitBtn", [](GameManager& g) { g.ExitBtn(); });
  Bind("soundActiveBtn", [](GameManager& g) { g.SoundActiveBtn(); });
  Bind("lodBtn", [](GameManager& g) { g.LodPanelActiveBtn(); });
  Bind("lodExitBtn", [](GameManager& g) { g.LodPanelExitBtn(); });
  // One button per level and per special round, as wired.
  for (int i = 0; i < static_cast<int>(gm_->lodBtns.size()); ++i)
    Bind("lodBtns" + std::to_string(i), [i](GameManager& g) { g.LODChangeBtn(i); });
  // The count comes from the wired list: three buttons give "specialLodBtns0" to
  // "specialLodBtns2". Each listener captures its own copy of i; a captured reference would dangle
  // once the loop ends.
  for (int i = 0; i < static_cast<int>(gm_->specialLodBtns.size()); ++i)
    Bind("specialLodBtns" + std::to_string(i), [i](GameManager& g) { g.SpecialRoundSelectBtn(i); });

  Bind("startWaveBtn", [](GameManager& g) { g.WaveStart(); });
  Bind("pauseBtn", [](GameManager& g) { g.PauseBtn(); });
  // Pause and resume share one method, so PauseBtn has to handle both directions.
  Bind("resumeBtn", [](GameManager& g) { g.PauseBtn(); });
  Bind("fastModeBtn", [](GameManager& g) { g.GameSpeedChange(); });
  Bind("buildCanvasBtn", [](GameManager& g) { g.BuildCanvasActive(); });
  Bind("upgradeCanvasBtn", [](GameManager& g) { g.UpgradeCanvasActive(); });
  Bind("enemyCanvasBtn", [](GameManager& g) { g.EnemyCanvasActiveChange(); });
  Bind("saveBtn", [](GameManager& g) { g.NewSaveInfo(); });
  // Giving up takes the same call as a failed round and has no path of its own.
  Bind("giveUpBtn", [](GameManager& g) { g.RoundFail(); });
  Bind("pauseMenuBtn", [](GameManager& g) { g.GoMenuBtn(); });
  Bind("clearMenuBtn", [](GameManager& g) { g.GoMenuBtn(); });
  Bind("failMenuBtn", [](GameManager& g) { g.GoMenuBtn(); });
  Bind("blackMarketDoneBtn", [](GameManager& g) { g.BlackMarketDoneBtn(); });
}
