# step nan: refused as a bad number, never cast to a frame count
step nan
