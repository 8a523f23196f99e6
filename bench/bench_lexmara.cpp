// The string component's hot members, each beside a plain std::string_view loop doing
// the same job in the same run (PairedTiming.h), so the ratio shows what the component
// costs:
//  - GetDelimited walking every line of a 1000-line, 60 KB reply field by field (field
//    n for n = 1..1000), through the vtable and through gLexmara, beside a walk with
//    string_view searches;
//  - Pluck on a 32 KB text whose delimiters lie at its end (positions are 16-bit),
//    beside two finds;
//  - StringEncrypt and StringDecrypt of 60 KB, beside the same running sums over a
//    string_view.
// The time is the component's; throughput counts the bytes of the reply or text it
// handles per iteration.
#include "OwnRegistration.h"
#include "PairedTiming.h"
#include "common/Lexmara.h"

#include <lexmara/Client.h>
#include <lexmara/Interfaces.h>

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

using namespace lexmara;

constexpr int kLines = 1000;

std::string makeReply()
{
    std::string reply;
    for (int i = 1; i <= kLines; ++i) {
        std::string line =
            "/WC/" + std::to_string(i) + ",rtsp://camera" + std::to_string(i) + ".host/live,Cam,RealPlay";
        line.resize(58, '.');
        reply += line + "\r\n";
    }
    return reply;
}

const std::string& reply()
{
    static const std::string text = makeReply();
    return text;
}

const std::string& pluckText()
{
    static const std::string text = std::string(32000, 'x') + "/ payload;";
    return text;
}

const std::string& plainText()
{
    static const std::string text = [] {
        std::string t(60000, '\0');
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<char>(1 + i * 7 % 254);
        return t;
    }();
    return text;
}

struct Component {
    const ComponentLibrary* library;
    ComPtr<_Lexmara> lexmara;
};

// One object straight from the library's factory.
const Component& component()
{
    static const Component loaded = [] {
        const ComponentLibrary& library = ComponentLibrary::open(OwnRegistration::libraryPath());
        void* factory = nullptr;
        library.check(library.getClassObject(CLSID_Lexmara, IID_IClassFactory, &factory));
        const auto owner = ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(factory));
        void* object = nullptr;
        library.check(owner->CreateInstance(nullptr, IID__Lexmara, &object));
        return Component{&library, ComPtr<_Lexmara>::adopt(static_cast<_Lexmara*>(object))};
    }();
    return loaded;
}

// The field as the component defines it, with plain string_view searches.
std::string_view plainField(std::string_view text, int n, std::string_view delimiter)
{
    size_t previous = 0; // index where the field starts
    for (int field = 1;; ++field) {
        size_t next = text.find(delimiter, previous);
        if (next == std::string_view::npos)
            next = text.size();
        if (field == n)
            return text.substr(previous, next - previous);
        if (next == text.size())
            return {};
        previous = next + 1;
    }
}

// The plain walk: every field of the reply with string_view searches, copied out.
void plainWalk()
{
    for (int n = 1; n <= kLines; ++n) {
        std::string field(plainField(reply(), n, "\r\n"));
        benchmark::DoNotOptimize(field.data());
    }
}

// The running sums of the cipher over a string_view, written into a std::string: the
// key's value is that of "Quorvantel".
constexpr int kKeyValue = 98;

int addModulo255(int a, int b)
{
    const int sum = a + b;
    return sum > 255 ? sum - 255 : sum;
}

void plainEncrypt(std::string_view text)
{
    std::string cipher(text.size(), '\0');
    int running = kKeyValue;
    size_t out = text.size();
    for (const char ch : text) {
        const int code = addModulo255(running, static_cast<unsigned char>(ch));
        cipher[--out] = static_cast<char>(code);
        running = addModulo255(running, code);
    }
    benchmark::DoNotOptimize(cipher.data());
}

void plainDecrypt(std::string_view text)
{
    std::string plain(text.size(), '\0');
    int running = kKeyValue;
    size_t out = 0;
    for (auto in = text.rbegin(); in != text.rend(); ++in) {
        const int code = static_cast<unsigned char>(*in);
        const int plainCode = code - running;
        plain[out++] = static_cast<char>(plainCode < 0 ? plainCode + 255 : plainCode);
        running = addModulo255(running, code);
    }
    benchmark::DoNotOptimize(plain.data());
}

void setBytes(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_GetDelimitedWalk_Component(benchmark::State& state)
{
    const Component& c = component();
    BString text(*c.library, reply()), delimiter(*c.library, "\r\n");
    PairedTiming timing;
    for (auto _ : state)
        timing.run(
            state,
            [&] {
                return secondsOf([&] {
                    for (int32_t n = 1; n <= kLines; ++n) {
                        BString field(*c.library);
                        if (failed(c.lexmara->GetDelimited(text.ref(), &n, delimiter.ref(), field.ref())))
                            state.SkipWithError("GetDelimited failed");
                        benchmark::DoNotOptimize(field.get());
                    }
                });
            },
            [] { return secondsOf(plainWalk); });
    timing.report(state);
    setBytes(state, reply().size());
}

void BM_GetDelimitedWalk_Wrapper(benchmark::State& state)
{
    const QByteArray text = QByteArray::fromStdString(reply());
    PairedTiming timing;
    for (auto _ : state)
        timing.run(
            state,
            [&] {
                return secondsOf([&] {
                    for (int n = 1; n <= kLines; ++n)
                        benchmark::DoNotOptimize(gLexmara.GetDelimited(text, n, "\r\n"));
                });
            },
            [] { return secondsOf(plainWalk); });
    timing.report(state);
    setBytes(state, reply().size());
}

void BM_Pluck(benchmark::State& state)
{
    const Component& c = component();
    Variant text = Variant::text(*c.library, pluckText());
    Variant first = Variant::text(*c.library, "/ "), second = Variant::text(*c.library, ";");
    const std::string_view plucking = pluckText();
    PairedTiming timing;
    for (auto _ : state)
        timing.run(
            state,
            [&] {
                return secondsOf([&] {
                    BString plucked(*c.library);
                    if (failed(c.lexmara->Pluck(text.get(), first.get(), second.get(), plucked.ref())))
                        state.SkipWithError("Pluck failed");
                    benchmark::DoNotOptimize(plucked.get());
                });
            },
            [&] {
                return secondsOf([&] {
                    const size_t a = plucking.find("/ ");
                    const size_t b = plucking.find(';', 1);
                    std::string plucked(plucking.substr(a + 2, b - a - 1));
                    benchmark::DoNotOptimize(plucked.data());
                });
            });
    timing.report(state);
    setBytes(state, pluckText().size());
}

void BM_StringEncrypt(benchmark::State& state)
{
    const Component& c = component();
    BString key(*c.library, "Quorvantel");
    PairedTiming timing;
    for (auto _ : state)
        timing.run(
            state,
            [&] {
                return secondsOf([&] {
                    BString in(*c.library, plainText()), cipher(*c.library);
                    if (failed(c.lexmara->StringEncrypt(in.get(), key.ref(), cipher.ref())))
                        state.SkipWithError("StringEncrypt failed");
                    benchmark::DoNotOptimize(cipher.get());
                });
            },
            [] { return secondsOf([] { plainEncrypt(plainText()); }); });
    timing.report(state);
    setBytes(state, plainText().size());
}

void BM_StringDecrypt(benchmark::State& state)
{
    const Component& c = component();
    BString key(*c.library, "Quorvantel");
    PairedTiming timing;
    for (auto _ : state)
        timing.run(
            state,
            [&] {
                return secondsOf([&] {
                    BString in(*c.library, plainText());
                    Variant plain(*c.library);
                    if (failed(c.lexmara->StringDecrypt(in.get(), key.ref(), plain.get())))
                        state.SkipWithError("StringDecrypt failed");
                    benchmark::DoNotOptimize(plain.get());
                });
            },
            [] { return secondsOf([] { plainDecrypt(plainText()); }); });
    timing.report(state);
    setBytes(state, plainText().size());
}

BENCHMARK(BM_GetDelimitedWalk_Component)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_GetDelimitedWalk_Wrapper)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Pluck)->UseManualTime();
BENCHMARK(BM_StringEncrypt)->UseManualTime();
BENCHMARK(BM_StringDecrypt)->UseManualTime();

} // namespace

// gLexmara finds the component through a registry file.
int main(int argc, char** argv)
{
    const OwnRegistration registration;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
