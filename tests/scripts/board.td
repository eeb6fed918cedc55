# A hard-level start played on the board: the four arms, rerolls at rising
# prices, a hold, a placement that extends road 0 and one that would join
# two roads and is refused. Prices are checked as relations (gold went down,
# the price rose), so retuning them keeps it true.
store set LodClear 3
scene MainGame
frames 2
press lodBtn
press lodBtns2
press gameStartBtn
frames 30
state
expect /GameManager/gameStart true
expect /GameManager/lodIndex 2
expect /BuildManager/costChange true
expect /BuildManager/catalogueSize > 0
expect /WaveSpawner/wayPoints0/3 [50,0,53]
expect /WaveSpawner/wayPoints1/3 [50,0,47]
expect /WaveSpawner/wayPoints2/3 [47,0,50]
expect /WaveSpawner/wayPoints3/3 [53,0,50]
expect /GameManager/supply > 0
expect /BuildManager/isRoad/50/53 true
expect /BuildManager/isTowel/50/50 false

# The build panel and its hand.
press buildCanvasBtn
frames 2
state
expect /shown/roadAndTurretBtns0 true
expect /shown/rerollBtn true
expect /BuildManager/handInteractable [true,true,true,true]

# Each reroll costs gold at a rising price, and the label asks the next one.
keep gold /GameManager/gold
keep cost /BuildManager/rerollCost
press rerollBtn
state
expect /GameManager/gold < $gold
expect /BuildManager/rerollCost > $cost
keep gold /GameManager/gold
keep cost /BuildManager/rerollCost
press rerollBtn
state
expect /GameManager/gold < $gold
expect /GameManager/useGold > 0
expect /BuildManager/rerollCost > $cost
keep cost /BuildManager/rerollCost
inspect rerollCostText
expect /Text/text "-${cost}g"

# A hold costs gold and keeps its offer through the next reroll.
set roadAndTurretBtns1 turretNum 5
state
keep gold /GameManager/gold
press MainUI/mainCanvas/buildCanvas/roadAndTurretBtns1/lockBtnImg
state
expect /GameManager/gold < $gold
expect /BuildManager/handLock/1 true
keep gold /GameManager/gold
keep cost /BuildManager/rerollCost
press rerollBtn
state
expect /GameManager/gold < $gold
expect /BuildManager/rerollCost > $cost
expect /BuildManager/handLock/1 false
expect /BuildManager/handTurretNum/1 5

# A straight road opens in the middle of the view, on the start tile, and is
# refused there; dragged onto the end of road 0 it may be built for free.
set roadAndTurretBtns0 turretNum 0
press roadAndTurretBtns0
frames 2
state
expect /BuildManager/preCanBuild false
expect /shown/fixRoadBtn true
dragcell 50 50 50 54
frames 2
state
expect /BuildManager/wsPosX 50
expect /BuildManager/wsPosZ 54
expect /BuildManager/preCanBuild true
expect /BuildManager/isRoad/50/54 false
keep road0 /BuildManager/roadNums/50/53
press fixRoadBtn
frames 10
state
expect /WaveSpawner/wayPoints0/4 [50,0,54]
expect /BuildManager/isRoad/50/54 true
expect /BuildManager/roadNums/50/54 $road0
expect /GameManager/canBuildCount 0
expect /BuildManager/handShown/0 false
expect /BuildManager/handInteractable/1 false
expect /shown/rerollBtn true

# One more build, bought at the level's climbing price.
keep gold /GameManager/gold
keep cost /BuildManager/bcbcCost
press bcbcBtn
state
expect /GameManager/canBuildCount 1
expect /GameManager/gold < $gold
expect /BuildManager/bcbcCost > $cost
expect /BuildManager/handInteractable/1 true

# A corner over the free turret at (49, 51) would face road 0 and road 2:
# the road numbers refuse it, and fixing it changes nothing.
set roadAndTurretBtns2 turretNum 1
state
keep mineral /GameManager/mineral
keep gas /GameManager/gas
press roadAndTurretBtns2
frames 2
dragcell 50 50 49 51
frames 2
state
expect /BuildManager/wsPosX 49
expect /BuildManager/wsPosZ 51
expect /BuildManager/preCanBuild false
press fixRoadBtn
frames 5
state
expect /GameManager/canBuildCount 1
expect /BuildManager/handShown/2 true
expect /WaveSpawner/wayPoints0/4 [50,0,54]
expect /GameManager/mineral $mineral
expect /GameManager/gas $gas
expect /BuildManager/isRoad/49/51 false
press cancelPreRoadBtn
frames 2
state
expect /BuildManager/pre ""
expect /shown/rerollBtn true
