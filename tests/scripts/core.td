# The run from boot to boot: the opening scene fades into the title,
# a title panel opens and closes, a level is chosen, a run starts, pauses,
# is given up once the wave is past 9, pays its gems on the fail panel, and
# the menu button fades back to a fresh title screen.
store set LodClear 1
store set GEM 5
scene BeforeMain
frames 1
state
expect /scene "BeforeMain"

# Two seconds of opening, one of fade out, then "MainGame" fades in.
step 3.5
state
expect /scene "MainGame"
expect /shown/beforeStartCanvas true
expect /shown/gameStartBtn true
expect /GameManager/gameStart false
expect /GameManager/gem 5
expect /GameManager/lodClearIndex 1

# A title panel hides the title buttons while it is open.
press optionBtn
state
expect /shown/optionPanel true
inspect gameStartBtn
expect /active false
press optionExitBtn
inspect gameStartBtn
expect /active true

# The level panel: Normal is unlocked by the clear of Easy.
press lodBtn
state
expect /shown/lodChangePanel true
inspect lodBtns1
expect /Button/interactable true
inspect lodBtns2
expect /Button/interactable false
press lodBtns1
state
expect /GameManager/lodIndex 1
expect /GameManager/isSpecialMode false
inspect lodText
expect /Text/text "Normal"
inspect totalRoundText
expect /Text/text "/40"
store get LastSelectLodIndex
expect /value 1

# A new run at Normal.
press gameStartBtn
frames 30
state
expect /GameManager/gameStart true
expect /GameManager/lodIndex 1
keep health /GameManager/maxHealth
expect /GameManager/health $health
expect /shown/mainCanvas true
inspect healthText
expect /Text/text "${health}/${health}"

# Pausing at wave 9: time stops, saving is offered, giving up is not.
set WaveSpawner currentWave 9
press pauseBtn
state
expect /GameManager/gamePaused true
expect /timeScale 0
expect /shown/pauseCanvas true
inspect saveBtn
expect /Button/interactable true
inspect giveUpBtn
expect /Button/interactable false
press giveUpBtn
state
expect /GameManager/gameOver false
press resumeBtn
state
expect /GameManager/gamePaused false
expect /timeScale 1

# Past wave 9 the give-up button works: 21 kills pay 21 / 2 = 10 gems.
set WaveSpawner currentWave 10
set GameManager killCount 21
press pauseBtn
inspect giveUpBtn
expect /Button/interactable true
press giveUpBtn
frames 1
state
expect /GameManager/gameOver true
expect /GameManager/gameFail true
expect /GameManager/gamePaused false
expect /GameManager/rewardGem 10
expect /GameManager/gem 15
expect /timeScale 1
expect /shown/failCanvas true
inspect MainUI/failCanvas/gemText
expect /Text/text "10"
inspect MainUI/failCanvas/killText
expect /Text/text "21Kill"
inspect MainUI/failCanvas/curText
expect /Text/text "10"
inspect mainCanvas
expect /active false
store get GEM
expect /value 15

# The menu button fades out and reloads the scene: a fresh title screen
# that remembers the gems and the level.
press failMenuBtn
step 1.5
state
expect /scene "MainGame"
expect /GameManager/gameStart false
expect /GameManager/gameOver false
expect /GameManager/gem 15
expect /GameManager/lodIndex 1
expect /shown/beforeStartCanvas true
expect /shown/gameStartBtn true
