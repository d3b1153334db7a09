#pragma once

#include <cstdint>
#include <span>

#include "engine/serialization/Graph.h"
#include "engine/serialization/Result.h"
#include "engine/serialization/Schema.h"

namespace engine::nrbf {

/// Reads one stream into a graph of the schema's classes, keeping the stream's sharing: each
/// object and string of the stream becomes one node, and every reference to it points there.
/// Bytes after the end record are ignored. Never throws; a stream it does not accept gives a
/// message saying what is wrong and where.
///
/// Accepted where a formatter reads it and nothing can go wrong: any library name and id;
/// any object ids (not 0, not repeated); members in another order; members left out (they stay
/// 0 or null); a string member declared Object; an integer member declared as another integer
/// type when the value fits; null runs of any encoding; non-minimal length prefixes; records in
/// any order as long as libraries and class metadata come before their use; objects nobody
/// refers to.
///
/// Rejected: anything but the schema's classes (exact names); unknown or repeated members;
/// member types that do not fit the schema; an array or object written in a member's or
/// element's place instead of a reference; object[] or string[] arrays; a reference to an object
/// of the wrong kind or class (a class where a string goes); dangling references; cycles;
/// repeated ids; null runs that overshoot their array; invalid UTF-8; lengths beyond the bytes
/// that are left; arrays longer than the stream can describe (one element per byte plus 4096,
/// which null runs may use); a missing header, version other than 1.0, or missing end record.
/// No allocation is larger than a small multiple of the input's size.
Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const Schema& schema);

}  // namespace engine::nrbf
