# The shop on a fresh profile with gems to spend: buy the first set, then
# meet one of its pieces in a run's hand and place it.
store set GEM 100000
scene MainGame
frames 2
press shopBtn
frames 2
state
expect /shown/shopBtns0 true
expect /BuildManager/catalogueSize 98
inspect shopBtns4
expect /active false

# Button 0 sells shop index 19: confirm, buy, and the panel closes by itself.
press shopBtns0
frames 2
state
expect /shown/shopConfirmPanel true
expect /shown/buyBtn true
press buyBtn
frames 1
state
expect /BuildManager/catalogueSize 103
inspect buyBtn
expect /active false
store get TypeActive19
expect /value 1
inspect shopBtns0
expect /Button/interactable false
frames 45
inspect shopConfirmPanel
expect /active false
inspect MainUI/beforeStartCanvas/shopPanel/shopBtns0/thisImg/abText
expect /active true

# The next run draws from the grown catalogue: with seed 1 the sixth
# reroll offers entry 101, the set's turret beside a water tile.
press shopExitBtn
frames 2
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
expect /GameManager/buildTCount 1
expect /BuildManager/handShown/2 false

# Tapped, it is the set's new turret.
press buildCanvasBtn
frames 5
tapcell 51 51
frames 5
state
expect /GameManager/selectedObject "Turret7"
expect /shown/turretCanvas true
