-- One step of the Ardour session test (ardour-session.sh), run headless by
-- ardour7-lua on the Dummy backend. The driver defines, before this file:
--   STEP      "create" (a new session with the plug-in on a stereo track) or
--             "reopen" (the saved session again)
--   FOLDER, SESSION, PLUGIN   where the session lives and the plug-in's name
--   DEFAULTS  every parameter's default, by Ardour's index from 1
--   SETTINGS  { index from 0, value } pairs to set through Ardour
-- It prints "FAIL: ..." for every check that fails and ends with
-- "RESULT ok" only when none did.

local failures = 0
local function fail (text)
	failures = failures + 1
	print ("FAIL: " .. text)
end

-- The engine runs (Dummy backend) while the script waits, so the plug-in
-- processes and hands its output parameter changes to Ardour.
local function wait (seconds)
	os.execute ("sleep " .. seconds)
end

local function expected_values (with_settings)
	local values = {}
	for i, v in ipairs (DEFAULTS) do values[i - 1] = v end
	if with_settings then
		for _, s in ipairs (SETTINGS) do values[s[1]] = s[2] end
	end
	return values
end

-- What Ardour's controls read, against what they should.
local function check_controls (proc, expected, what)
	for index, value in pairs (expected) do
		local shown = ARDOUR.LuaAPI.get_processor_param (proc, index, true)
		if math.abs (shown - value) > 1e-7 then
			fail (string.format ("%s: control %d reads %.9g, expected %.9g", what, index, shown, value))
		end
	end
end

local function load_program (plugin, program)
	local uri = string.format ("VST3-P:%s:%04d", plugin:unique_id (), program)
	local preset = plugin:preset_by_uri (uri)
	if not preset then
		fail ("Ardour lists no program " .. uri)
		return
	end
	if not plugin:load_preset (preset) then
		fail ("Ardour could not load " .. uri)
	end
end

local function first_plugin_on (track)
	local proc = track:nth_plugin (0)
	if proc:isnil () then return nil end
	return proc
end

if not AudioEngine:set_backend ("None (Dummy)", "", "") then
	fail ("no Dummy backend")
end

if STEP == "create" then
	create_session (FOLDER, SESSION, 48000)
	if not Session then
		fail ("no session")
	else
		local tracks = Session:new_audio_track (2, 2, nil, 1, "EQ", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
		local track = tracks:front ()
		local proc = ARDOUR.LuaAPI.new_plugin (Session, PLUGIN, ARDOUR.PluginType.VST3, "")
		if proc:isnil () then
			fail ("Ardour knows no VST3 plug-in " .. PLUGIN)
		else
			track:add_processor_by_index (proc, 0, nil, true)
			local plugin = proc:to_insert ():plugin (0)
			wait (0.5)
			check_controls (proc, expected_values (false), "after insertion")

			for _, s in ipairs (SETTINGS) do
				ARDOUR.LuaAPI.set_processor_param (proc, s[1], s[2])
			end
			wait (0.5)
			check_controls (proc, expected_values (true), "set through Ardour")

			-- Program 3 was never touched: its values are the defaults.
			-- Program 0 holds what was set above.
			load_program (plugin, 3)
			wait (1)
			check_controls (proc, expected_values (false), "after choosing program 3")
			load_program (plugin, 0)
			wait (1)
			check_controls (proc, expected_values (true), "after choosing program 0")

			Session:save_state ("", false, false, false, false, false)
		end
		close_session ()
	end
elseif STEP == "reopen" then
	load_session (FOLDER, SESSION)
	if not Session then
		fail ("the saved session did not open")
	else
		local track = Session:route_by_name ("EQ")
		local proc = (track and not track:isnil ()) and first_plugin_on (track) or nil
		if not proc then
			fail ("the reopened session has no plug-in on its track")
		else
			wait (0.5)
			check_controls (proc, expected_values (true), "after reopening")
		end
		close_session ()
	end
else
	fail ("unknown step " .. tostring (STEP))
end

print (failures == 0 and "RESULT ok" or "RESULT failed")
