// Built only by the include_layers_virtual test, with the include folders the
// game's own code sees: the game's headers are found, the virtual ports must
// not be (the test expects this file to fail on its second include).
#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"
