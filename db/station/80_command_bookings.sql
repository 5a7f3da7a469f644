/* A pay-in command is recorded for a station by its booking, in the booking's
   own transaction, not when it is fetched: a station that stops between the
   fetch and the booking fetches it again at its next start, and one that has
   booked it never gets it again (the fetch, CMD_GET_ALL, leaves pay-ins
   unrecorded for this). */

SET TERM ^ ;

/* Records that the client is done with a command. RES_MARKED: 1 recorded now,
   0 it was recorded before (a booking that finds 0 must not book again),
   -1 no such command. */
CREATE OR ALTER PROCEDURE CMD_MARK_DONE (
  I_CMD_ID BIGINT,
  I_CLIENT VARCHAR(64))
RETURNS (RES_MARKED INTEGER)
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM COMMAND_QUEUE WHERE CMD_ID = :I_CMD_ID)) THEN
  BEGIN
    RES_MARKED = -1;
    EXIT;
  END
  IF (EXISTS (SELECT 1 FROM COMMAND_EXECUTIONS WHERE CMD_ID = :I_CMD_ID AND CLIENT_ID = :I_CLIENT)) THEN
  BEGIN
    RES_MARKED = 0;
    EXIT;
  END
  INSERT INTO COMMAND_EXECUTIONS (CMD_ID, CLIENT_ID) VALUES (:I_CMD_ID, :I_CLIENT);
  UPDATE COMMAND_QUEUE SET CMD_EXECUTE_COUNT = CMD_EXECUTE_COUNT + 1 WHERE CMD_ID = :I_CMD_ID;
  RES_MARKED = 1;
END^

SET TERM ; ^

COMMIT;
