/*
 * Compiles the shared pool code for ObjectPooler, with its own static instance.
 */
#include "pools/object_pooler.h"

template class Pooler<ObjectPooler>;
