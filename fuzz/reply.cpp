// The reply envelope and every reply record: the first byte picks the record, the rest is the
// reply text. A record read must write back to a text that reads again to the same record, and
// then maps into the model (ReplyModel.h) as the flows that receive it map it.
#include <concepts>
#include <string>

#include "FuzzCheck.h"
#include "ReplyModel.h"
#include "Replies.h"
#include "platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    Fuzz::VisitReply(data[0], [text]<class T>(T*) {
        T first;
        if (Fuzz::R::ReadBody(text, first))
            return;
        const std::string written = Platform::Json::Write(first);
        T second;
        const auto error = Fuzz::R::ReadBody(written, second);
        FUZZ_CHECK(!error);
        FUZZ_CHECK(Platform::Json::Write(second) == written);
        if constexpr (std::equality_comparable<T>)
            FUZZ_CHECK(first == second);
        if constexpr (requires { first.ToString(); })
            (void)first.ToString();
        static_assert(requires { Fuzz::ToModel(first); }, "a reply record without its mapping");
        Fuzz::ToModel(first);
    });
    return 0;
}
