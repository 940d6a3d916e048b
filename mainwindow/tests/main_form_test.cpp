#include <gtest/gtest.h>

#include "mainwindow/main_form.h"
#include "mainwindow/tests/recording_prompts.h"
