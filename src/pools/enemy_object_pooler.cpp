/*
 * Compiles the shared pool code for EnemyObjectPooler, with its own static instance.
 */
#include "pools/enemy_object_pooler.h"

template class Pooler<EnemyObjectPooler>;
