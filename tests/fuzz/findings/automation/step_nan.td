# step nan casts NaN to int (Automation::Run)
step nan
