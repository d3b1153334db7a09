/*
 * Runs the stream parser over the bytes and turns its parse errors and memory failures into failed
 * results, so that callers get a message instead of those exceptions.
 */
#include "engine/serialization/Reader.h"

#include <new>

#include "StreamParser.h"

namespace engine::nrbf {

Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes, const Schema& schema) {
  try {
    return Result<Graph>::Ok(StreamParser(bytes, schema).Parse());
  } catch (const ParseError& error) {
    return Result<Graph>::Fail(error.what());
  } catch (const std::bad_alloc&) {
    return Result<Graph>::Fail("not enough memory to read the stream");
  } catch (const std::length_error&) {
    return Result<Graph>::Fail("not enough memory to read the stream");
  }
}

}  // namespace engine::nrbf
