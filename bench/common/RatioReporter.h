#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console output, followed by a table that sets the time of each piece of work done
// the program's way beside the time of its peer measured in the same run: "times" is ours
// divided by the peer's, "share" the peer's divided by ours.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    struct TPair
    {
        std::string Work;
        std::string Ours;
        std::string Peer;
    };

    TRatioReporter(std::string OursCaption, std::string PeerCaption, std::vector<TPair> Pairs)
        : v_OursCaption(std::move(OursCaption)), v_PeerCaption(std::move(PeerCaption)),
          v_Pairs(std::move(Pairs))
    {
    }

    void ReportRuns(const std::vector<Run>& Reports) override
    {
        ConsoleReporter::ReportRuns(Reports);
        for (const Run& run : Reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                v_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-12s %14s %14s %8s %8s\n", "work", (v_OursCaption + " ms").c_str(),
                    (v_PeerCaption + " ms").c_str(), "times", "share");
        for (const TPair& pair : v_Pairs) {
            const auto ours = v_Times.find(pair.Ours);
            const auto peer = v_Times.find(pair.Peer);
            if (ours == v_Times.end() || peer == v_Times.end())
                continue;
            std::printf("%-12s %14.2f %14.2f %8.2f %7.1f%%\n", pair.Work.c_str(), ours->second,
                        peer->second, ours->second / peer->second,
                        100 * peer->second / ours->second);
        }
    }

private:
    std::string v_OursCaption;
    std::string v_PeerCaption;
    std::vector<TPair> v_Pairs;
    std::map<std::string, double> v_Times;
};
