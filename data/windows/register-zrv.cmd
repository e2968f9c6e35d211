@echo off
rem Sets up the .zrv file association for every user: opening a launch list in Explorer, or
rem Test in ZorviEdit, starts Zorvi.exe with the list's path as its whole command line.
rem   register-zrv.cmd [path of Zorvi.exe]
rem Without an argument the Zorvi.exe beside this script is used. Needs administrator rights.
setlocal
set "launcher=%~1"
if "%launcher%"=="" set "launcher=%~dp0Zorvi.exe"
rem No parenthesised blocks: a folder like "Program Files (x86)" would end them early.
if not exist "%launcher%" goto missing

rem The keys go through a .reg file: its quoting of the command (a quoted program, then %1) is
rem read alike by every version of reg.exe. %1 stays unquoted: the launcher takes the whole
rem command-line tail as the path, blanks included, and quotation marks would become part of it.
set "escaped=%launcher:\=\\%"
set "regfile=%TEMP%\zorvi-association-%RANDOM%%RANDOM%.reg"
echo REGEDIT4> "%regfile%"
echo.>> "%regfile%"
echo [HKEY_CLASSES_ROOT\.zrv]>> "%regfile%"
echo @="Zorvi.List">> "%regfile%"
echo.>> "%regfile%"
echo [HKEY_CLASSES_ROOT\Zorvi.List]>> "%regfile%"
echo @="Zorvi launch list">> "%regfile%"
echo.>> "%regfile%"
echo [HKEY_CLASSES_ROOT\Zorvi.List\shell\open\command]>> "%regfile%"
echo @="\"%escaped%\" %%1">> "%regfile%"
reg import "%regfile%" >nul 2>&1
set "result=%errorlevel%"
del "%regfile%"
if not "%result%"=="0" goto failed
exit /b 0

:missing
echo "%launcher%" does not exist. 1>&2
exit /b 1
:failed
echo The file association could not be written. 1>&2
exit /b 1
