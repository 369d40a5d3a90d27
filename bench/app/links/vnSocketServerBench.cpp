// One request of the algebra-system link from its bytes to its reply bytes
// (decoding, parsing, dispatch and encoding), without a document: the
// server's own share of every request.
#include <benchmark/benchmark.h>

#include <string>

#include "links/socket/vnSocketServer.h"
#include "links/socket/vnSocketXMLHandler.h"

namespace {

void BM_SocketServeRequest(benchmark::State& state)
{
    vnSocketXMLHandler handler;
    const std::string request = "<command source=\"Maple\" type=\"Get Inputs\"></command>";
    for (auto _ : state)
        benchmark::DoNotOptimize(vnSocketServer::Serve(handler, request));
}
BENCHMARK(BM_SocketServeRequest)->Unit(benchmark::kMicrosecond);

} // namespace
