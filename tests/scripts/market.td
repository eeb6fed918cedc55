# A level-2 black market bought in the shop, met in a run's hand and placed;
# its panel opens at the 4th wave end with every slot a trade, and a trade
# pays and charges exactly its own amounts, once per opening. Prices and
# amounts are read from the game, never written here. Run with --seed 1.
store set GEM 100000
scene MainGame
frames 2

# The level-2 market set is shop index 24, the second button of page two.
press shopBtn
frames 2
press shopRightBtn
frames 2
inspect MakePreType
keep price /MakePreType/buyCost/24
inspect MainUI/beforeStartCanvas/shopPanel/costTexts1
expect /Text/text "$price"
state
keep entries /BuildManager/catalogueSize

# Holding exactly the price, the purchase leaves no gem, in play and stored.
set GameManager gem $price
press shopBtns5
frames 2
press buyBtn
frames 1
store get TypeActive24
expect /value 1
inspect GameManager
expect /GameManager/gem 0
store get GEM
expect /value 0
state
expect /BuildManager/catalogueSize > $entries
press shopExitBtn
frames 2

# The run draws from the grown catalogue: with seed 1 the sixth reroll offers
# entry 101, one of the set's market pieces, in the third slot.
press gameStartBtn
frames 30
press buildCanvasBtn
frames 2
press rerollBtn
press rerollBtn
press rerollBtn
press rerollBtn
press rerollBtn
press rerollBtn
state
expect /BuildManager/handTurretNum/2 101
press roadAndTurretBtns2
frames 2
dragcell 50 50 51 51
frames 2
state
expect /BuildManager/preCanBuild true
press fixRoadBtn
frames 10
state
expect /GameManager/buildBCount 1
expect /GameManager/blackMarketObjectCount 1
expect /GameManager/lv2BlackMarket 1
expect /BuildManager/handShown/2 false
inspect blackMarketCanvas
expect /BlackMarketCanvas/isLocked false
press buildCanvasBtn
frames 5

# Tapped, it is the level-2 market: its panel counts down to the opening,
# notes the fourth slot, and closes by itself.
tapcell 51 51
frames 5
state
expect /GameManager/selectedObject "BlackMarket2"
expect /shown/buildingCanvas true
inspect marketText
expect /active true
inspect card4thOpenText
expect /active true
step 4
inspect buildingCanvas
expect /active false

# Four waves with the market standing: the 4th wave end opens it.
set GameManager health 1000
press startWaveBtn
step 20
press startWaveBtn
step 20
press startWaveBtn
step 20
state
expect /WaveSpawner/currentWave 3
inspect blackMarketCanvas
expect /active false
press startWaveBtn
step 20
state
expect /WaveSpawner/currentWave 4
expect /GameManager/waveIsStart false
expect /shown/blackMarketCanvas true

# A level-2 market unlocks the last slot: all four are trades (seed 1 draws
# these), and the lock placeholder stays hidden.
inspect blackMarketCanvas
expect /BlackMarketCanvas/isLocked false
expect /BlackMarketCanvas/activeBtns "lv0Btns1,lv0Btns3,lv0Btns2,lv0Btns0"
inspect lockBtn
expect /active false

# The trade in the last slot, a plain resource swap. Holding exactly what it
# asks, afterwards each resource is exactly what it pays back.
inspect lv0Btns0
expect /active true
expect /Button/interactable true
expect /BlackMarketBtn/useHealth 0
expect /BlackMarketBtn/returnHealth 0
expect /BlackMarketBtn/returnMaxSupply 0
keep useGold /BlackMarketBtn/useGold
keep useMineral /BlackMarketBtn/useMineral
keep useGas /BlackMarketBtn/useGas
keep returnGold /BlackMarketBtn/returnGold
keep returnMineral /BlackMarketBtn/returnMineral
keep returnGas /BlackMarketBtn/returnGas
inspect GameManager
keep health /GameManager/health
keep bmMaxSupply /GameManager/bmMaxSupply
set GameManager gold $useGold
set GameManager mineral $useMineral
set GameManager gas $useGas
press lv0Btns0
frames 2
inspect GameManager
expect /GameManager/gold == $returnGold
expect /GameManager/mineral == $returnMineral
expect /GameManager/gas == $returnGas
expect /GameManager/health == $health
expect /GameManager/bmMaxSupply == $bmMaxSupply
inspect lv0Btns0
expect /Button/interactable false

# Once per opening: affordable again, a second press changes nothing.
set GameManager gold $useGold
set GameManager mineral $useMineral
set GameManager gas $useGas
press lv0Btns0
frames 2
inspect GameManager
expect /GameManager/gold == $useGold
expect /GameManager/mineral == $useMineral
expect /GameManager/gas == $useGas

# Done closes the panel and the run goes on.
press blackMarketDoneBtn
frames 5
state
expect /GameManager/blackMarketCanvasOpen false
expect /shown/startWaveBtn true
inspect blackMarketCanvas
expect /active false
