// Small helpers shared by the server tests: a private temporary folder,
// running and starting programs, a private MariaDB server, and comparing
// the rows two statements return.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "parser/selectparser.h"

extern char** environ;

namespace Vexar::ServerKit {

// A new empty folder under the system's temporary folder; removed with
// everything in it when the object goes.
class TTempDir {
 public:
  TTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "vexar-XXXXXX").string();
    if (mkdtemp(Pattern.data()))
      FPath = Pattern;
  }
  ~TTempDir() {
    std::error_code E;
    if (!FPath.empty())
      std::filesystem::remove_all(FPath, E);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

inline std::string ReadFile(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

inline void WriteFile(const std::string& Name, const std::string& Text) {
  std::ofstream(Name, std::ios::binary) << Text;
}

// Starts Argv[0] with its standard output and error going to LogFile;
// the process id, or -1 when it could not be started.
inline pid_t Spawn(const std::vector<std::string>& Argv, const std::string& LogFile) {
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  posix_spawn_file_actions_adddup2(&Actions, 1, 2);
  std::vector<char*> Args;
  for (const std::string& A : Argv)
    Args.push_back(const_cast<char*>(A.c_str()));
  Args.push_back(nullptr);
  pid_t Pid = -1;
  if (posix_spawn(&Pid, Args[0], &Actions, nullptr, Args.data(), environ) != 0)
    Pid = -1;
  posix_spawn_file_actions_destroy(&Actions);
  return Pid;
}

// Runs Argv to its end; its exit code (-1 when it could not run or was
// killed). Its output goes to LogFile.
inline int Run(const std::vector<std::string>& Argv, const std::string& LogFile) {
  const pid_t Pid = Spawn(Argv, LogFile);
  if (Pid < 0)
    return -1;
  int Status = 0;
  if (waitpid(Pid, &Status, 0) != Pid || !WIFEXITED(Status))
    return -1;
  return WEXITSTATUS(Status);
}

// A private MariaDB server in a temporary folder of its own, on a local
// socket and without networking: a configuration file (whose [client]
// section lets the command-line client find the server), a data folder
// made by mariadb-install-db, and the server, started and waited for. The
// server is stopped when the object goes.
class TMariaDBServer {
 public:
  TMariaDBServer() = default;
  TMariaDBServer(const TMariaDBServer&) = delete;
  TMariaDBServer& operator=(const TMariaDBServer&) = delete;
  ~TMariaDBServer() { Stop(); }

  // Sets up and starts the server with the programs InstallDb and Server,
  // asking Answers every 50 ms until it returns true. False, with the
  // reason (the server's own log included) in Error(), when the folder
  // cannot be made, the data folder cannot be set up, or the server stops
  // or does not answer within 60 s.
  bool Start(const std::string& InstallDb, const std::string& Server,
             const std::function<bool()>& Answers) {
    const std::string& T = FDir.Path();
    if (T.empty())
      return Failed("cannot make a temporary folder");
    FSocket = T + "/mysqld.sock";
    FConfig = T + "/my.cnf";
    // Both programs must see the same InnoDB file options.
    std::string Cnf = "[mariadbd]\ndatadir=" + T + "/data\nsocket=" + FSocket + "\npid-file=" + T +
                      "/mysqld.pid\nlog-error=" + T +
                      "/mysqld.err\nskip-networking\ninnodb-log-file-size=8M\n"
                      "innodb-buffer-pool-size=32M\n";
    if (geteuid() == 0)
      Cnf += "user=root\n";
    Cnf += "[client]\nsocket=" + FSocket + "\nuser=root\n";
    WriteFile(FConfig, Cnf);
    const std::string InstallLog = T + "/install.log";
    if (Run({InstallDb, "--defaults-file=" + FConfig, "--auth-root-authentication-method=normal",
             "--skip-test-db"},
            InstallLog) != 0)
      return Failed(InstallDb + " failed:\n" + ReadFile(InstallLog) + ReadFile(T + "/mysqld.err"));
    FPid = Spawn({Server, "--defaults-file=" + FConfig}, T + "/mariadbd.out");
    if (FPid < 0)
      return Failed("cannot start " + Server);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Answers()) {
      int Status = 0;
      if (waitpid(FPid, &Status, WNOHANG) == FPid) {
        FPid = -1;
        return Failed("the server stopped while starting:\n" + ReadFile(T + "/mysqld.err"));
      }
      if (std::chrono::steady_clock::now() > Deadline)
        return Failed("the server did not answer within 60 s:\n" + ReadFile(T + "/mysqld.err"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  // Stops the server (a clean shutdown) and waits for it to end.
  void Stop() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
      FPid = -1;
    }
  }

  const std::string& Error() const { return FError; }
  // The server's folder, its socket and its configuration file.
  const std::string& Folder() const { return FDir.Path(); }
  const std::string& Socket() const { return FSocket; }
  const std::string& Config() const { return FConfig; }

 private:
  bool Failed(const std::string& Why) {
    FError = Why;
    return false;
  }

  TTempDir FDir;
  std::string FSocket, FConfig, FError;
  pid_t FPid = -1;
};

// Reads Statement with P and writes it back into Text; the text must read
// back to itself. False (with the failure recorded) when a reading fails.
inline bool WriteBack(TVXSelectParser& P, const std::string& Statement, std::string& Text) {
  try {
    P.SetExpression(Statement);
    Text = P.GetExpression();
    P.SetExpression(Text);
    EXPECT_EQ(P.GetExpression(), Text) << Statement;
    return true;
  } catch (const EVXParserError& E) {
    ADD_FAILURE() << E.Message() << "\n" << Statement << "\n" << Text;
    return false;
  }
}

// Checks that Got holds the rows of Want: the same multiset, and, when the
// statement's ORDER BY fixes the order, the same sequence.
inline void ExpectSameRows(std::vector<std::string> Want, std::vector<std::string> Got,
                           bool Ordered, const std::string& Statement, const std::string& Text) {
  if (!Ordered) {
    std::sort(Want.begin(), Want.end());
    std::sort(Got.begin(), Got.end());
  }
  EXPECT_EQ(Got, Want) << Statement << "\nwritten back as:\n" << Text;
}

}  // namespace Vexar::ServerKit
