/* A pay-in command is recorded for a station by its booking, in the booking's
   own transaction, not when it is fetched: a station that stops between the
   fetch and the booking fetches it again at its next start, and one that has
   booked it never gets it again. Pay-ins that the station drops unseen (from
   a sender that is neither its group nor a registered program) are recorded
   at the fetch, or every start would fetch them again. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CMD_GET_ALL (
  I_CLIENT  VARCHAR(64),
  I_LAST_ID BIGINT)
RETURNS (
  RES_CMD_ID            BIGINT,
  RES_CMD_FROM          VARCHAR(64),
  RES_CMD_FOR           VARCHAR(64),
  RES_CMD_NAME          VARCHAR(64),
  RES_CMD_EXECUTE_COUNT INTEGER,
  RES_CMD_PARAM1        BIGINT,
  RES_CMD_PARAM2        VARCHAR(1024),
  RES_CMD_PARAM3        VARCHAR(1024))
AS
DECLARE VARIABLE V_GROUP VARCHAR(64);
BEGIN
  V_GROUP = I_CLIENT;
  IF (POSITION('_' IN I_CLIENT) > 1) THEN
    V_GROUP = SUBSTRING(I_CLIENT FROM 1 FOR POSITION('_' IN I_CLIENT) - 1);
  FOR SELECT Q.CMD_ID, Q.CMD_FROM, Q.CMD_FOR, Q.CMD_NAME, Q.CMD_EXECUTE_COUNT, Q.CMD_PARAM1,
             Q.CMD_PARAM2, Q.CMD_PARAM3
      FROM COMMAND_QUEUE Q
      WHERE Q.CMD_ID > COALESCE(:I_LAST_ID, -1)
        AND (Q.CMD_FOR = :I_CLIENT OR Q.CMD_FOR = :V_GROUP OR Q.CMD_FOR = 'GLOBAL')
        AND (Q.CMD_EXPIRES IS NULL OR Q.CMD_EXPIRES >= CURRENT_TIMESTAMP)
        AND NOT EXISTS (SELECT 1 FROM COMMAND_EXECUTIONS E
                        WHERE E.CMD_ID = Q.CMD_ID AND E.CLIENT_ID = :I_CLIENT)
      ORDER BY Q.CMD_ID
      INTO :RES_CMD_ID, :RES_CMD_FROM, :RES_CMD_FOR, :RES_CMD_NAME, :RES_CMD_EXECUTE_COUNT,
           :RES_CMD_PARAM1, :RES_CMD_PARAM2, :RES_CMD_PARAM3
  DO
  BEGIN
    /* Recorded before the row leaves: a caller that stops fetching early
       gets again only what it never saw. */
    IF (RES_CMD_NAME <> 'PAYIN' OR (RES_CMD_FROM <> V_GROUP AND
        NOT EXISTS (SELECT 1 FROM INSTANCES I WHERE I.INSTANCE_ID = :RES_CMD_FROM))) THEN
    BEGIN
      INSERT INTO COMMAND_EXECUTIONS (CMD_ID, CLIENT_ID) VALUES (:RES_CMD_ID, :I_CLIENT);
      UPDATE COMMAND_QUEUE SET CMD_EXECUTE_COUNT = CMD_EXECUTE_COUNT + 1 WHERE CMD_ID = :RES_CMD_ID;
    END
    SUSPEND;
  END
END^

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
