#include "convert_dec_frac_part.h"
