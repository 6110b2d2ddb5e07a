#pragma once
// Results of the measurement-file calls: 0 is success, every failure a negative code.
namespace RecFile {

enum Code : int {
    ok = 0,
    noObject = -20,          // SetA_Obj: the channel has no object of that number
    cannotOpen = -2001,      // the file cannot be opened or read
    notMeasFile = -2002,     // the file is not in the measurement-file form
    newerVersion = -2003,    // written in a newer version of the form
    damaged = -2004,         // truncated, wrong checksum, counts or sizes that do not fit
    tooLarge = -2005,        // larger than any measurement file can be
    bandRange = -2006,       // bands outside the band scale
    badArgument = -2010,     // an argument outside its range (channel, count, buffer)
    noChannel = -2011,       // the selected channel holds no data
    noObjectSelected = -2012,
    noFunction = -2013,      // no such function, or none selected
    noRecord = -2014,        // record number outside the function's records
    noBandLayout = -2015,    // Set_nFrqs not called, or the first band is negative
    bufferTooSmall = -2016,  // the caller's buffer cannot hold the bands asked for
};

} // namespace RecFile
