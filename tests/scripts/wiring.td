# Every authored reference is wired to the object named after its field and
# reads back as that name: a list as its entries' names, in order.
scene MainGame
frames 1
inspect GameManager
expect /GameManager/pauseCanvas "pauseCanvas"
expect /GameManager/goldText "goldText"
expect /GameManager/gemText "gemText"
expect /GameManager/lodBtns "lodBtns0,lodBtns1,lodBtns2"
expect /GameManager/specialCheckImgs "specialCheckImgs0,specialCheckImgs1"
inspect BuildManager
expect /BuildManager/needMText "needMText"
# Each result panel holds its own texts, the waves included.
inspect clearCanvas
expect /ClearFailCanvas/gemText "gemText"
expect /ClearFailCanvas/curText "curText"
inspect failCanvas
expect /ClearFailCanvas/curText "curText"
inspect MainUI/failCanvas/extraReward
expect /ExtraReward/extraValueText "extraValueText"
# A reference is set by the name of its new target, a list by names joined by commas.
set GameManager pauseCanvas clearCanvas
set GameManager lodBtns lodBtns2,lodBtns0
inspect GameManager
expect /GameManager/pauseCanvas "clearCanvas"
expect /GameManager/lodBtns "lodBtns2,lodBtns0"
