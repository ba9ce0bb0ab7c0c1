#include "big_ops.h"
