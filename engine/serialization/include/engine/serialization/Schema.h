#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

/// The format's PrimitiveTypeEnum values.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

/// Bytes of one value of a fixed-size primitive; 0 for Char and Decimal (variable size, not
/// supported) and for values that are no primitive type at all.
std::size_t PrimitiveSize(PrimitiveType type) noexcept;
/// Whether the type is one of the eight integer types.
bool IsIntegerPrimitive(PrimitiveType type) noexcept;

/// The format's BinaryTypeEnum values (how a member's type is declared in a class record).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// The declared type of one member. Only four kinds are modelled: a string, a fixed-size
/// primitive, a user class (or a single-dimension array of one, written "Name[]"), and an array
/// of a primitive.
struct MemberType {
  BinaryType binary = BinaryType::Primitive;  ///< Primitive, String, Class or PrimitiveArray
  PrimitiveType primitive = PrimitiveType::Int32;  ///< for Primitive and PrimitiveArray
  std::string className;  ///< for Class: "Name" or "Name[]"

  static MemberType OfString() { return {BinaryType::String, PrimitiveType::Int32, {}}; }
  static MemberType OfPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}}; }
  static MemberType OfClass(std::string name) { return {BinaryType::Class, PrimitiveType::Int32, std::move(name)}; }
  static MemberType OfPrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}}; }

  bool IsClassArray() const noexcept;
  /// For a Class member: the class of the object, or of the array's elements.
  std::string_view ElementClass() const noexcept;
  /// Whether the member's value is a reference (string, object or array) rather than inline bits.
  bool IsReference() const noexcept { return binary != BinaryType::Primitive; }
};

struct MemberDef {
  std::string name;
  MemberType type;
};

/// One class: its full name as the stream spells it and its members in declaration order.
struct ClassDef {
  std::string name;
  std::vector<MemberDef> members;

  /// Index of the member called name, or -1.
  int FindMember(std::string_view memberName) const noexcept;
};

/// The classes a stream may contain. The reader builds only these, never anything a stream
/// names, which is what makes reading bytes from disk or from another phone safe.
/// Keep the schema alive as long as any graph that points into it.
class Schema {
 public:
  Schema() = default;
  Schema(const Schema&) = delete;
  Schema& operator=(const Schema&) = delete;

  /// Adds a class; returns it at an address that stays valid for the schema's lifetime.
  /// Class members must name classes of this schema (checked by Validate()).
  const ClassDef& Add(ClassDef def);
  const ClassDef* Find(std::string_view name) const noexcept;
  /// Empty when every class member names a known class and no name repeats; else the problem.
  std::string Validate() const;

 private:
  std::deque<ClassDef> m_classes;
  std::unordered_map<std::string_view, const ClassDef*> m_byName;
};

}  // namespace engine::nrbf
