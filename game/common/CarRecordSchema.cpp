/*
 * Builds the class table that both directions of the record conversion share: the builder creates
 * nodes from its definitions, and the reader recognises a root by their addresses. The constructor
 * sets everything up and is run once, by Get.
 */
#include "common/CarRecordSchema.h"

#include <cassert>

using engine::nrbf::ClassDef;
using engine::nrbf::MemberType;
using engine::nrbf::PrimitiveType;

const CarRecordSchema& CarRecordSchema::Get() {
  // A function-local static is initialised once even when several threads arrive together, and its
  // address never changes.
  static const CarRecordSchema instance;
  return instance;
}

CarRecordSchema::CarRecordSchema() {
  const MemberType tag = MemberType::OfString();
  const MemberType int32 = MemberType::OfPrimitive(PrimitiveType::Int32);
  const MemberType single = MemberType::OfPrimitive(PrimitiveType::Single);
  // The position in the list is the member index: "a" below comes fifth, matching kA = 4.
  // Reordering a list therefore means changing the constants, and it changes the byte form too.
  customPart = &schema.Add(ClassDef{"CarSaver+SCustomPart", {{"tag", tag}, {"selected", int32}}});
  colorableObject = &schema.Add(
      ClassDef{"CarSaver+SColorableObject", {{"tag", tag}, {"r", single}, {"g", single}, {"b", single}, {"a", single}}});
  paintableObject = &schema.Add(ClassDef{
      "CarSaver+SPaintableObject",
      {{"tag", tag}, {"textureBytes", MemberType::OfPrimitiveArray(PrimitiveType::Byte)}}});
  // The arrays name their element classes as text, which the compiler cannot check against the
  // definitions above.
  carData = &schema.Add(ClassDef{"CarSaver+CarData",
                                 {{"customParts", MemberType::OfClass("CarSaver+SCustomPart[]")},
                                  {"colors", MemberType::OfClass("CarSaver+SColorableObject[]")},
                                  {"textures", MemberType::OfClass("CarSaver+SPaintableObject[]")}}});
  performanceData = &schema.Add(ClassDef{"CarSaver+CarPerformanceData",
                                         {{"selectedMotor", int32},
                                          {"selectedTransmission", int32},
                                          {"selectedTurbo", int32},
                                          {"selectedNitro", int32},
                                          {"selectedTire", int32}}});
  assert(schema.Validate().empty());
}
