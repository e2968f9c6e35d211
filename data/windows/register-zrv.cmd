@echo off
rem Sets up the .zrv file association for people who copy Zorvi's programs by hand (the installer
rem does the same itself): opening a launch list in Explorer, or Test in ZorviEdit, runs it with
rem Zorvi.exe; Edit opens it in ZorviEdit.exe when that lies beside Zorvi.exe; lists show the
rem launcher's list icon.
rem   register-zrv.cmd [/allusers] [/unregister] [path of Zorvi.exe]
rem Without a path the Zorvi.exe beside this script is used. For the current user by default (no
rem administrator rights needed); /allusers writes the machine's classes and needs an
rem administrator. /unregister takes away what registering added and nothing else.
setlocal
set "root=HKCU"
set "regroot=HKEY_CURRENT_USER"
set "action=register"
set "launcher="
rem No parenthesised blocks: a folder like "Program Files (x86)" would end them early.
:arguments
if "%~1"=="" goto arguments_done
if /i "%~1"=="/allusers" goto option_allusers
if /i "%~1"=="/unregister" goto option_unregister
set "launcher=%~1"
shift
goto arguments
:option_allusers
set "root=HKLM"
set "regroot=HKEY_LOCAL_MACHINE"
shift
goto arguments
:option_unregister
set "action=unregister"
shift
goto arguments
:arguments_done
set "classes=%root%\Software\Classes"
if "%action%"=="unregister" goto unregister

if "%launcher%"=="" set "launcher=%~dp0Zorvi.exe"
if not exist "%launcher%" goto missing
for %%i in ("%launcher%") do set "folder=%%~dpi"
set "editor=%folder%ZorviEdit.exe"

rem The keys go through a .reg file: its quoting of the command (a quoted program, then %1) is
rem read alike by every version of reg.exe. %1 stays unquoted: both programs take the whole
rem command-line tail as the path, blanks included, and quotation marks would become part of it.
set "escaped=%launcher:\=\\%"
set "escaped_editor=%editor:\=\\%"
set "key=%regroot%\Software\Classes"
set "regfile=%TEMP%\zorvi-association-%RANDOM%%RANDOM%.reg"
echo REGEDIT4> "%regfile%"
echo.>> "%regfile%"
echo [%key%\.zrv]>> "%regfile%"
echo @="Zorvi.List">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\.zrv\OpenWithProgids]>> "%regfile%"
echo "Zorvi.List"="">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\Zorvi.List]>> "%regfile%"
echo @="Zorvi launch list">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\Zorvi.List\DefaultIcon]>> "%regfile%"
echo @="\"%escaped%\",-2">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\Zorvi.List\shell]>> "%regfile%"
echo @="open">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\Zorvi.List\shell\open]>> "%regfile%"
echo @="&Run">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\Zorvi.List\shell\open\command]>> "%regfile%"
echo @="\"%escaped%\" %%1">> "%regfile%"
if not exist "%editor%" goto import
echo.>> "%regfile%"
echo [%key%\Zorvi.List\shell\edit]>> "%regfile%"
echo @="&Edit">> "%regfile%"
echo.>> "%regfile%"
echo [%key%\Zorvi.List\shell\edit\command]>> "%regfile%"
echo @="\"%escaped_editor%\" %%1">> "%regfile%"
:import
rem A list of the type from an earlier registration without the editor keeps no stale Edit.
reg delete "%classes%\Zorvi.List\shell\edit" /f >nul 2>&1
reg import "%regfile%" >nul 2>&1
set "result=%errorlevel%"
del "%regfile%"
if not "%result%"=="0" goto failed
exit /b 0

:unregister
reg delete "%classes%\Zorvi.List" /f >nul 2>&1
rem .zrv itself only while it still names our type; another program may have taken it over.
reg query "%classes%\.zrv" /ve 2>nul | find "Zorvi.List" >nul
if not errorlevel 1 reg delete "%classes%\.zrv" /ve /f >nul 2>&1
reg delete "%classes%\.zrv\OpenWithProgids" /v "Zorvi.List" /f >nul 2>&1
call :remove_if_empty "%classes%\.zrv\OpenWithProgids" "%regroot%\Software\Classes\.zrv\OpenWithProgids"
call :remove_if_empty "%classes%\.zrv" "%regroot%\Software\Classes\.zrv"
exit /b 0

rem Deletes a key that holds no value and no subkey: %1 as reg.exe takes it, %2 as reg.exe prints
rem it. No && or || here: some cmd.exe versions lose the exit code of a command with redirections.
:remove_if_empty
reg query "%~1" >nul 2>&1
if errorlevel 1 exit /b 0
reg query "%~1" /s | find "REG_" >nul
if not errorlevel 1 exit /b 0
set "subkeys=0"
for /f "delims=" %%l in ('reg query "%~1" /s ^| find "HKEY_"') do if /i not "%%l"=="%~2" set /a subkeys+=1 >nul
if not "%subkeys%"=="0" exit /b 0
reg delete "%~1" /f >nul 2>&1
exit /b 0

:missing
echo "%launcher%" does not exist. 1>&2
exit /b 1
:failed
echo The file association could not be written. 1>&2
exit /b 1
