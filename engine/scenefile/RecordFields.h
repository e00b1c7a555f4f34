#pragma once

// What a header needs to declare scene-file fields without the JSON library: a record type declares
//   static void describeFields(engine::RecordFields<R>& f);
// and defines it in its source file, which includes engine/scenefile/FieldCodec.h (the codecs, and JSON).

namespace engine {

class FieldContext;

template <class T, class Enable = void>
struct FieldCodec;

template <class R>
class RecordFields;

}  // namespace engine
