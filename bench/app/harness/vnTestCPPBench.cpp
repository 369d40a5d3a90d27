// Writing the test program of 100 documents of 50 elements each (points,
// segments, constraints and measurements with stored values): reading the
// files, parsing their values and writing the program.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "harness/vnTestCPP.h"

namespace {

std::string Value(const char* name, int number)
{
    return std::string("<symscalar name=\"") + name + "\"><![CDATA[<math><cn>" + std::to_string(number) +
           "</cn></math>]]></symscalar>";
}

// 10 points, 10 segments, 10 distance constraints, 10 distance measures and
// 10 angle measures.
std::string Figure(int n)
{
    std::string text = "<vn><document name=\"figure" + std::to_string(n) + ".cvn\">";
    for (int i = 1; i <= 10; ++i)
        text +=
            "<point id=\"" + std::to_string(i) + "\" name=\"P\" x=\"" + std::to_string(i) + "\" y=\"0.5\"/>";
    for (int i = 1; i <= 10; ++i)
        text += "<line_segment id=\"" + std::to_string(10 + i) + "\" pt1=\"" + std::to_string(i) +
                "\" pt2=\"" + std::to_string(i % 10 + 1) + "\"/>";
    for (int i = 1; i <= 10; ++i) {
        const std::string parents =
            "<parent id=\"" + std::to_string(i) + "\"/><parent id=\"" + std::to_string(i % 10 + 1) + "\"/>";
        text += "<distance_constraint id=\"" + std::to_string(20 + i) + "\">" + parents + Value("value", i) +
                "</distance_constraint>";
        text += "<distance_measure id=\"" + std::to_string(30 + i) + "\">" + parents + Value("value", i) +
                "</distance_measure>";
        text += "<angle_measure id=\"" + std::to_string(40 + i) + "\" quadrant=\"3\"><parent id=\"" +
                std::to_string(10 + i) + "\"/><parent id=\"" + std::to_string(10 + i % 10 + 1) + "\"/>" +
                Value("value", i) + "</angle_measure>";
    }
    return text + "</document></vn>";
}

void BM_GenerateHundredDocuments(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder(pattern);
    std::vector<std::string> inputs;
    for (int n = 0; n < 100; ++n) {
        inputs.push_back((folder / ("figure" + std::to_string(n) + ".xml")).string());
        std::ofstream(inputs.back(), std::ios::binary) << Figure(n);
    }
    const std::string output = (folder / "program.cpp").string();
    for (auto _ : state) {
        vnTestCPP generator;
        generator.OpenOutput(output, false);
        generator.WriteHead();
        for (const std::string& input : inputs)
            generator.ProcessFile(input);
        generator.WriteMain();
        benchmark::DoNotOptimize(generator.WriteAndClose());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GenerateHundredDocuments)->Unit(benchmark::kMillisecond);

} // namespace
