#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ref.h"
#include "tools/kind_ledger.h"

class BlackMarketBtn;
class Button;
class SceneObject;
class Engine;
class PreRoadObj;

// A scripted player for balance runs. It starts a run from the title screen
// and plays it to the end through the controls a player uses: the level
// panel and start button, the build hand (reroll, hold, buy a build), the
// placement preview (rotate, move, fix), the upgrade panel, the speed and
// start-wave buttons. It reads the board to decide but never writes game
// state: every cost, supply and placement rule is the game's own.
class AutoplayPlayer {
 public:
  struct Options {
    int level = 0;              // 0 Easy, 1 Normal, 2 Hard
    int maxWaves = 0;           // stop after this many waves; 0 plays the whole run
    int speed = 4;              // play speed 1, 2 or 4, set with the speed button
    double waveTimeout = 1200;  // play-speed seconds after which a wave counts as stuck
    std::function<void(const std::string&)> trace;  // told every decision, when set
  };

  struct Result {
    std::string outcome = "stopped";  // clear, fail, stopped (max waves), stuck, error
    int wave = 0;
    int kills = 0;
    int leaks = 0;  // health lost to enemies reaching the base
    int firstLeakWave = 0;
    std::map<char, int> leaked;  // enemies that reached the base, by letter
    int health = 0;
    int turrets = 0;
    int buildings = 0;
    std::vector<int> roadTiles;  // waypoints of each road at the end
    double gameSeconds = 0;  // play-speed seconds simulated
    long frames = 0;
    std::vector<std::string> problems;  // refusals and errors worth a look
    // For the report: the resources after every wave, enemies through by
    // wave and letter, the pieces placed by template index, what each turret
    // kind achieved and what each building kind gave.
    struct WaveEnd {
      int wave, health, gold, mineral, gas, supply, maxSupply, incGold;
    };
    std::vector<WaveEnd> timeline;
    std::map<int, std::map<char, int>> leakedByWave;
    std::map<int, int> builtTurrets, builtBuildings;
    struct TurretGain {
      long damage = 0;
      double held = 0;  // the share of other turrets' damage its slows and stuns bought
      int kills = 0, gold = 0, standing = 0;
      int waves = 0;  // wave ends each turret of the kind stood through
    };
    std::map<int, TurretGain> turretGains;
    // Per wave a building stood: gold income, the mineral or gas and health
    // it made (health only below the maximum), supply given, turrets boosted beside it, storage room.
    struct BuildingGain {
      double gold = 0, resources = 0, health = 0, supply = 0, boosts = 0, storage = 0;
      double ground = 0;  // ground cells it laid
      double kept = 0;    // gold, mineral and gas above the caps it would otherwise lack, as gold
      double trades = 0;  // net gain of the market trades taken while it stood, as gold
      int standing = 0;
    };
    std::map<int, BuildingGain> buildingGains;
    // What the pieces of each template index cost to place: the build they
    // used at the build's gold price then (free or not), the gold actually
    // paid for it, and the mineral and gas paid to clear their cells.
    struct Cost {
      double builds = 0, buildGold = 0, paidGold = 0, mineral = 0, gas = 0;
    };
    std::map<int, Cost> turretCosts, buildingCosts;
    int trades = 0;  // market trades taken
  };

  // What a resource is worth in gold: the ledger's rates, so trades are
  // chosen by the worth the report judges them by.
  static constexpr double kMineralGold = KindLedger::kMineralGold, kHealthGold = KindLedger::kHealthGold,
                          kSupplyGold = KindLedger::kSupplyGold;

  // One way to use a hand button: a rotation variant at a cell, and its worth.
  struct Choice {
    int button = -1;
    int variant = 0;
    int x = 0, z = 0;
    double score = -1e9;
  };

  // Weights of the strategy: what a placement must be worth to use a build,
  // to skip a reroll, to buy one more build, or to hold an offer over the wave.
  struct Weights {
    double place = 1.5;
    double good = 5.0;  // below this a reroll is tried first
    double buy = 3.0;
    double hold = 6.0;
    int rerollsPerPhase = 4;
    int goldReserve = 2;  // kept back from upgrades for the next phase
  };

  // `content` is the loaded content (file stem -> document), read for the
  // turrets' attack cells and stats. The engine must be in "MainGame".
  AutoplayPlayer(Engine& engine, const nlohmann::json& content, Options options);

  // Plays a whole run from the title screen.
  Result Play();

  // The steps of a run, public for tests.
  bool StartRun();
  void PlayBuildPhase();
  bool PlayWave();
  // Looks at one hand button's offer through its preview: the best variant
  // and cell. score stays -1e9 when it cannot be placed anywhere.
  Choice BestChoice(int button);
  bool Place(const Choice& c);
  void BuyUpgrades();
  // Takes the market's trades that are worth it and closes the panel.
  void Trade();

  Weights weights;
  const Result& Current() const { return result_; }

 private:
  struct TurretInfo {
    std::vector<std::pair<int, int>> cells;  // attack cells, unrotated
    bool needTurn = false;
    double factor = 1;  // strength against the first turret
  };
  struct Piece {
    int kind, index, x, z, roadNum;
  };

  // Controls.
  bool Press(const std::string& name);
  bool Press(Button* b);
  bool Shown(const std::string& name) const;
  void Frames(int n);
  int CountLeaks(const std::vector<Ref<SceneObject>>& live);
  void RecordWaveEnd();
  void RecordTurretGains();
  void CloseBuildPanel();
  void OpenBuildPanel();

  // Reading the board.
  void ReadBoard();
  std::vector<Piece> PiecesAt(const PreRoadObj& p, int x, int z) const;
  std::vector<std::pair<int, int>> AttackCells(int turret, int x, int z, int turn) const;
  double RoadWeight(int x, int z) const;
  double Coverage(int turret, int x, int z, int turn) const;
  bool IsCursor(int x, int z) const;
  bool NearRoads(int x, int z) const;
  double HeadRoom(const std::vector<Piece>& pieces) const;

  // Worth of a placement.
  double Score(const PreRoadObj& p, int x, int z, int variant);
  double RoadScore(const std::vector<Piece>& roads);
  double Openness(int x, int z, int gx, int gz, const std::vector<Piece>& placed) const;
  double TurretScore(const Piece& t, int variant) const;
  double BuildingScore(const Piece& b) const;
  double HospitalScore(const Piece& b, const nlohmann::json& spec) const;
  double SpotCost(int x, int z) const;
  double MarketScore(const nlohmann::json& spec) const;
  double TradeWorth(const BlackMarketBtn& t) const;
  void RecordStorage();
  std::vector<int> StandingMarkets() const;
  int GroundCells() const;
  int WavesLeft() const;

  bool HoldBest(const std::vector<Choice>& left);
  void CheckAttackCells(const Piece& t, int turn);
  void Note(const std::string& problem);
  void Trace(const std::string& line) const;
  std::string Describe() const;
  std::string BoardPicture() const;

  Engine& engine_;
  Options options_;
  std::vector<TurretInfo> turrets_;
  nlohmann::json buildings_ = nlohmann::json::array();
  Result result_;
  int lastHealth_ = 0;
  bool boughtBuild_ = false;  // the build about to be used was bought with gold
  int buildGold_ = 0;         // what that build cost
  double keptBefore_ = 0;     // storage room in use at the last wave end, as gold
  int waveHealed_ = 0;  // health the hospitals restored at the end of the last wave
  // Per cell, row-major over the grid: road tile weight and existing attack cover.
  std::vector<float> roadWeight_, cover_;
  int size_ = 0;
};
