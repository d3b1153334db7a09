/*
 * Gives assets a default Deserialize that reads no fields.
 */
#include "engine/core/Asset.h"

#include "engine/core/FieldReader.h"

namespace engine {

void Asset::Deserialize(const FieldReader&) {}

}  // namespace engine
