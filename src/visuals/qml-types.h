#pragma once

// Registers the QML item types (each in a module of its own, version 1.0)
// and the meta-types "History" and "MsgHolder", as the documents import and
// use them. Called once at start-up, before the application object exists.
void registerQmlTypes();
