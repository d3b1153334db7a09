/*
 * Holds the class descriptions that streams are checked against, with lookup by name and a
 * consistency check. Classes are added first, then Validate reports the first problem it finds, or
 * an empty string. References between classes are by name, so a class may name one that is added
 * later.
 */
#include "engine/serialization/Schema.h"

namespace engine::nrbf {

std::size_t PrimitiveSize(PrimitiveType type) noexcept {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
      // Zero marks a type without a supported fixed size; callers test for it to reject the type.
      return 0;
  }
  return 0;
}

bool IsIntegerPrimitive(PrimitiveType type) noexcept {
  switch (type) {
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

bool MemberType::IsClassArray() const noexcept {
  // The length test keeps a bare "[]" from counting as an array of a class with no name.
  return binary == BinaryType::Class && className.size() > 2 && className.ends_with("[]");
}

// "Wheel[]" gives "Wheel", and a plain class name comes back whole. The view points into className
// and lives only as long as it.
std::string_view MemberType::ElementClass() const noexcept {
  std::string_view name = className;
  if (IsClassArray()) {
    name.remove_suffix(2);
  }
  return name;
}

int ClassDef::FindMember(std::string_view memberName) const noexcept {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == memberName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The name map keeps pointers to the stored classes, so m_classes must not move its elements when
// it grows. A repeated name leaves the first entry in the map, which Validate notices by comparing
// sizes.
const ClassDef& Schema::Add(ClassDef def) {
  const ClassDef& added = m_classes.emplace_back(std::move(def));
  m_byName.emplace(added.name, &added);
  return added;
}

const ClassDef* Schema::Find(std::string_view name) const noexcept {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second;
}

std::string Schema::Validate() const {
  if (m_byName.size() != m_classes.size()) {
    return "two classes share a name";
  }
  for (const ClassDef& def : m_classes) {
    for (std::size_t i = 0; i < def.members.size(); ++i) {
      const MemberDef& member = def.members[i];
      // FindMember returns the first match, so a repeat at index 3 of a name at index 1 yields 1
      // and is caught.
      if (def.FindMember(member.name) != static_cast<int>(i)) {
        return "class " + def.name + " has two members called " + member.name;
      }
      const MemberType& type = member.type;
      switch (type.binary) {
        case BinaryType::String:
          break;
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (PrimitiveSize(type.primitive) == 0) {
            return "member " + def.name + "." + member.name + " has an unsupported primitive type";
          }
          break;
        case BinaryType::Class:
          if (Find(type.ElementClass()) == nullptr) {
            return "member " + def.name + "." + member.name + " names unknown class " + type.className;
          }
          break;
        default:
          return "member " + def.name + "." + member.name + " has an unsupported member type";
      }
    }
  }
  return {};
}

}  // namespace engine::nrbf
