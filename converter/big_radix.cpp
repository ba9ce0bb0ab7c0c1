#include "big_radix.h"
