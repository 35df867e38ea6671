#pragma once
// Every property kind a business object can declare, for the data models'
// class declarations.
#include "datacore/BlobProperty.h"
#include "datacore/DateTimeProperties.h"
#include "datacore/FloatProperties.h"
#include "datacore/IntegerProperties.h"
#include "datacore/StringProperties.h"
