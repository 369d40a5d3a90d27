// Reading the online service's largest reply: one figure in full whose figure
// data fill the client's reply cap (kMaxReplyBytes). Reports the reply's
// size and the memory the parse needs beyond it (peak resident size over the
// size before, from /proc/self/status after resetting the peak). Needs a
// display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include "../../BenchToolkit.h"
#include "repository/vnRepositoryHTTPConnection.h"
#include "repository/vnRepositoryXMLParser.h"
#include "encoding/Base64.h"

#include <fstream>
#include <string>

namespace {

// The process's resident size (VmRSS) or its peak (VmHWM), in bytes.
double StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) * 1024.0;
    return 0;
}

void ResetPeakResidentSize()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string FullCapReply()
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><figureDetail><name>Large</name>"
                             "<hashCode>00ff</hashCode><figureData>";
    const std::string tail = "</figureData></figureDetail>";
    const std::size_t room = vnRepositoryHTTPConnection::kMaxReplyBytes - head.size() - tail.size();
    std::string data(room / 4 * 3, '\0');
    unsigned seed = 7;
    for (char& c : data) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    std::string reply = head;
    const std::size_t at = reply.size();
    reply.resize(at + Base64EncodedLength(data.size()));
    Base64EncodeBuffer(data.data(), data.size(), reply.data() + at, reply.size() - at);
    return reply + tail;
}

void BM_ParseFullCapFigureReply(benchmark::State& state)
{
    if (!StartBenchWindowToolkit()) {
        state.SkipWithError("no display");
        return;
    }
    const std::string reply = FullCapReply();
    vnRepositoryXMLParser parser;
    {
        const double before = StatusBytes("VmRSS");
        ResetPeakResidentSize();
        parser.Parse(reply, 1, 0);
        parser.figures.clear();
        state.counters["beyond_reply_mb"] = (StatusBytes("VmHWM") - before) / (1 << 20);
    }
    for (auto _ : state) {
        parser.Parse(reply, 1, 0);
        benchmark::DoNotOptimize(parser.figures.size());
        parser.figures.clear();
    }
    state.counters["reply_mb"] = static_cast<double>(reply.size()) / (1 << 20);
}
BENCHMARK(BM_ParseFullCapFigureReply)->Unit(benchmark::kMillisecond);

} // namespace
