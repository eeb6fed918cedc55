/*
 * Compiles the shared pool code for HEObjectPooler, with its own static instance.
 */
#include "pools/he_object_pooler.h"

template class Pooler<HEObjectPooler>;
