#include "big_ntt.h"
