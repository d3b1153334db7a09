#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "IdTable.h"
#include "RecordType.h"
#include "engine/serialization/Graph.h"
#include "engine/serialization/Schema.h"

namespace engine::nrbf {

/// Thrown inside the parser only; ReadGraph turns it into a failed result.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One pass over a stream's records, building the graph; then references are resolved,
/// type-checked and checked for cycles. Every length is checked against the bytes left before
/// anything is allocated for it.
class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> bytes, const Schema& schema);

  /// The graph, or throws ParseError.
  Graph Parse();

 private:
  /// How one member of a class record maps onto the schema's class.
  struct StreamMember {
    std::uint32_t slot;  // index into the class's members
    BinaryType declared;
    PrimitiveType primitive;  // declared type of a Primitive member
  };
  struct Layout {
    const ClassDef* classDef;
    std::vector<StreamMember> members;  // in stream order
  };
  /// A reference to resolve once every record is read.
  struct Fixup {
    NodeIndex node;  // the object or array holding the reference
    std::uint32_t slot;  // member index, or element index
    std::int32_t id;
    std::size_t offset;
  };

  void ReadHeader();
  void ReadLibrary();
  void ReadClassWithMembersAndTypes();
  void ReadClassWithId();
  void ReadMemberValues(NodeIndex node, const Layout& layout);
  void ReadPrimitiveValue(NodeIndex node, const StreamMember& member);
  void ReadStringValue(NodeIndex node, std::uint32_t slot);
  void ReadReferenceValue(NodeIndex node, std::uint32_t slot);
  void ReadBinaryArray();
  void ReadArraySinglePrimitive();
  void ReadTopLevelString();
  StreamMember ReadMemberType(const ClassDef& classDef, std::uint32_t slot, BinaryType declared);
  void Resolve();
  void Resolve(const Fixup& fixup);
  void CheckForCycles() const;
  NodeIndex Root() const;

  void Register(std::int32_t id, NodeIndex node);
  void RequireLibrary(std::int32_t id);
  std::string MemberName(NodeIndex node, std::uint32_t slot) const;
  std::string Describe(NodeIndex node) const;
  [[noreturn]] void Fail(const std::string& message) const;
  [[noreturn]] void FailAt(std::size_t offset, const std::string& message) const;

  std::uint8_t U8();
  std::int32_t I32();
  std::uint64_t Uint(std::size_t size);
  void Need(std::size_t count);
  std::uint32_t LengthPrefix();
  std::string_view Utf8String();

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_pos = 0;
  const Schema& m_schema;
  Graph m_graph;
  std::int32_t m_rootId = 0;
  IdTable m_objects;  // id -> node
  IdTable m_layoutOfObject;  // id of a class object -> index into m_layouts
  std::vector<Layout> m_layouts;
  std::vector<std::int32_t> m_libraries;
  std::vector<Fixup> m_fixups;
  std::size_t m_elementBudget;
};

/// The record type's name for messages ("ClassWithId (1)").
std::string RecordName(std::uint8_t type);

}  // namespace engine::nrbf
