/*
 * Persists its object when the search finds exactly one DontDestroy, otherwise destroys it.
 */
#include "presentation/dont_destroy.h"

#include "platform/scene.h"

void DontDestroy::Awake() {
  Scene& scene = GetScene();
  if (scene.FindObjectsOfType<DontDestroy>(true).size() == 1)
    scene.DontDestroyOnLoad(gameObject());
  else
    scene.Destroy(gameObject());
}
