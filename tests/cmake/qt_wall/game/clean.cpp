// Names Qt only in a comment: #include <QString> is no include here.
#include "game/levels.h"
