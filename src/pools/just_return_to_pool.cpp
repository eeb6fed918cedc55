/*
 * Queues its object in ObjectPooler on deactivation, under the object's name.
 */
#include "pools/just_return_to_pool.h"

#include "pools/object_pooler.h"

void JustReturnToPool::OnDisable() { ObjectPooler::ReturnToPool(gameObject()); }
