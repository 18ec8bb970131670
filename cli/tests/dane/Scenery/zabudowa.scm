// Blok przy przejeüdzie i s≥up
include domy/BLOK.INC tynk.bmp 260 0 100 270 end
node -1 0 slup model 246 0 107 0 obiekty/slup.t3d none
