#pragma once

#include "CliRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The demo project's export file, written once per test file by the tool itself, in a
// temporary folder that also takes the tests' outputs.
class TCliDemoExport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<QTemporaryDir>();
        s_Export = s_Folder->filePath(QStringLiteral("demo.exp"));
        const TCliResult result = RunCli({"demo", s_Export});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    }
    static void TearDownTestSuite() { s_Folder.reset(); }

    static QString Output(const QString& Name) { return s_Folder->filePath(Name); }

    static inline std::unique_ptr<QTemporaryDir> s_Folder;
    static inline QString s_Export;
};
