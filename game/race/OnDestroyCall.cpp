/*
 * Forwards the removal to the handler; calling an empty std::function would throw, hence the test.
 */
#include "race/OnDestroyCall.h"

void OnDestroyCall::OnDestroy() {
  if (onDestroyCall) onDestroyCall(gameObject());
}
