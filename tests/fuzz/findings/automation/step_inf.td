# step inf casts infinity to int (Automation::Run)
step inf
