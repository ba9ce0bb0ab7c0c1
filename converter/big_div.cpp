#include "big_div.h"
