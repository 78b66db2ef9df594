#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// A failure the program reports as one line on standard error, with exit
// status 1. The text names the file and, where it applies, the entry or line.
class CliError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command line the program cannot take; command() is the command it names,
// when it got that far, since the exit status of a failure depends on it.
class CliArgumentError : public CliError {
public:
    CliArgumentError(const std::string& message, std::string command)
        : CliError(message), command_(std::move(command))
    {
    }
    const std::string& command() const { return command_; }

private:
    std::string command_;
};

// Writes "quellmoor-cli: MESSAGE" on standard error, on one line whatever the
// message holds.
void reportCliError(const std::string& message);
