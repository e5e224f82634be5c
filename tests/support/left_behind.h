#pragma once

// Every test class runs this as its cleanup(): a test passes only if it leaves no answer queued
// for a file dialog and no top-level widget, shown or hidden. Whatever it finds is discarded
// after the failure is reported, so that one failing test does not fail the tests after it.
void CheckNothingLeftBehind();
