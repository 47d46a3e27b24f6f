/*
 * Runs LoadData on the assigned player data; without one, nothing happens.
 */
#include "game/data/data_storage_loader.h"

#include "game/data/data_storage.h"

void DataStorageLoader::start() {
    if (m_DataStorage) m_DataStorage->LoadData();
}
