#pragma once
// A designer-made settings asset, read from a JSON document {"type": "<registered name>", ...}.

#include "engine/core/Object.h"

namespace engine {

class FieldReader;

class Asset : public Object {
 public:
  /// Reads the fields; unknown or malformed ones are logged and skipped.
  virtual void Deserialize(const FieldReader& reader);
};

}  // namespace engine
