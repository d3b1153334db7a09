#pragma once

#include <cstdint>

namespace engine::nrbf {

/// The format's RecordTypeEnum values.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// The format's BinaryArrayTypeEnum value for a plain one-dimensional array.
inline constexpr std::uint8_t kBinaryArraySingle = 0;

/// The ids a formatter gives the root object and the one library it writes.
inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kLibraryId = 2;

/// Longest run a 13 record can stand for; longer runs take a 14 record.
inline constexpr std::uint32_t kMaxShortNullRun = 255;

}  // namespace engine::nrbf
