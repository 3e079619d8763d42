// Every message code the compiler and the environment report, one name each with its code and
// when it is raised. The text and severity of each come from the instruction configuration,
// which must hold a record for every code listed here.
#pragma once

namespace qarn {

// Messages about the user's program (severity from the configuration).
inline constexpr char msgStageFailed[] = "E0";           // stage 1 or 2 ended with errors
inline constexpr char msgBlockNotAllowed[] = "E1";       // block opener not allowed here
inline constexpr char msgDataTableInDataTable[] = "E2";  // a DataTable inside a DataTable
inline constexpr char msgNestedDeclaration[] = "E3";     // DataTable or routine nested wrongly
inline constexpr char msgRoutineInBlock[] = "E4";        // routine or handler header inside a block
inline constexpr char msgMainBlockInBlock[] = "E5";  // main block inside a routine or another block
inline constexpr char msgSecondMainBlock[] = "E6";   // a second main block
inline constexpr char msgIfStillOpen[] = "E8";       // closer while a conditional block is open
inline constexpr char msgWhileStillOpen[] = "E9";    // closer while a pre-test loop is open
inline constexpr char msgRepeatStillOpen[] = "E10";  // closer while a post-test loop is open
inline constexpr char msgSelectStillOpen[] = "E11";  // closer while a selection block is open
inline constexpr char msgDataTableStillOpen[] = "E12";    // DataTable or routine still open
inline constexpr char msgRoutineStillOpen[] = "E13";      // closer while a routine is open
inline constexpr char msgMainBlockStillOpen[] = "E14";    // closer while the main block is open
inline constexpr char msgNotAStatement[] = "E15";         // neither a command nor an assignment
inline constexpr char msgAssignmentExpected[] = "E16";    // the assignment keyword is missing
inline constexpr char msgFunctionAsStatement[] = "E17";   // a built-in function used as a statement
inline constexpr char msgThenExpected[] = "E18";          // condition not ended by the THEN word
inline constexpr char msgIncompleteCondition[] = "E19";   // incomplete condition
inline constexpr char msgUnknownReturnType[] = "E20";     // unknown return-type word
inline constexpr char msgMisplacedParen[] = "E21";        // misplaced ")" in a routine header
inline constexpr char msgSyntaxError[] = "E22";           // syntax error
inline constexpr char msgConstantWithoutValue[] = "E23";  // constant declared without a value
inline constexpr char msgTypeMismatch[] = "E24";          // type mismatch
inline constexpr char msgDuplicateName[] = "E25";         // name declared twice
inline constexpr char msgNoMainBlock[] = "E26";           // no main block in the program
inline constexpr char msgConstantAsStatement[] = "E27";   // named constant used as a statement
inline constexpr char msgNotAComparison[] = "E29";        // not a comparison operator
inline constexpr char msgUnknownParameterType[] = "E30";  // unknown parameter-type word
inline constexpr char msgWrongArgumentCount[] = "E31";    // wrong number of arguments
inline constexpr char msgUnknownArithmetic[] = "E33";     // unknown operator; bad result compare
inline constexpr char msgUnexpectedText[] = "E34";        // surplus or missing operand text
inline constexpr char msgDataPointerAssigned[] = "E35";   // assignment to a data-pointer target
inline constexpr char msgNoReturnType[] = "E36";  // return value in a routine without a type
inline constexpr char msgUnknownConditionOperator[] = "E37";  // unknown condition operator
inline constexpr char msgBadDataTableItem[] = "E38";        // DataTable item that is not a constant
inline constexpr char msgNotAvailable[] = "E39";            // instruction or function not available
inline constexpr char msgDataPointerWithValue[] = "E40";    // data pointer declared with a value
inline constexpr char msgBadNameCharacter[] = "E41";        // a name with a bad character
inline constexpr char msgCallWithoutName[] = "E42";         // a call without a name
inline constexpr char msgNameMissing[] = "E43";             // an empty name
inline constexpr char msgCaseOutsideSelect[] = "E45";       // case line outside a selection block
inline constexpr char msgSelectWithoutEnd[] = "E46";        // selection block without an end line
inline constexpr char msgBadSelectorType[] = "E47";         // selector neither byte nor word
inline constexpr char msgUnknownRoutine[] = "E48";          // unknown user routine
inline constexpr char msgBlankBeforeParen[] = "E49";        // a blank in the called name
inline constexpr char msgParenMissing[] = "E50";            // no closing ")"
inline constexpr char msgForeverStillOpen[] = "E51";        // closer while an endless loop is open
inline constexpr char msgJoystickNotConstant[] = "E52";     // joystick number not a constant
inline constexpr char msgValueOutOfRange[] = "E53";         // value out of range
inline constexpr char msgEventStillOpen[] = "E54";          // event handler still open
inline constexpr char msgEventWithParameters[] = "E55";     // event header with parameters
inline constexpr char msgReadDataTypeMismatch[] = "E56";    // read-data target of another type
inline constexpr char msgNotAnEventHandler[] = "E57";       // watched handler not an event handler
inline constexpr char msgNotAStatementParen[] = "E58";      // as E15, for a line holding "("
inline constexpr char msgLabelNotFound[] = "E59";           // label not found
inline constexpr char msgSourceFileNotFound[] = "E60";      // source or include file not found
inline constexpr char msgIncludeTooDeep[] = "E61";          // include nesting too deep
inline constexpr char msgNameTooShort[] = "E62";            // name shorter than 3 characters
inline constexpr char msgKeywordNotConstant[] = "E63";      // a command name that is not a constant
inline constexpr char msgUnknownName[] = "E64";             // unknown name
inline constexpr char msgSingleOperandToPointer[] = "E65";  // one operand to a data pointer
inline constexpr char msgReturnOutsideRoutine[] = "E66";    // return value outside a routine
inline constexpr char msgArgumentsStartWithParen[] = "E67";  // argument list beginning with "("
inline constexpr char msgScopeNameTaken[] = "E68";           // routine or handler named Program
inline constexpr char msgConstantViewOperand[] = "E69";   // a "W_" or "B_" name used as an operand
inline constexpr char msgDataTableWithoutData[] = "E70";  // a DataTable without data used
inline constexpr char msgSourceTooLarge[] = "E71";        // source bytes beyond the bound
inline constexpr char msgLineTooLong[] = "E72";           // a source line beyond the bound
inline constexpr char msgTooManyLines[] = "E73";          // source lines in all beyond the bound
inline constexpr char msgTooManyFileLoads[] = "E74";      // file loads in all beyond the bound
inline constexpr char msgOutOfMemory[] = "E75";           // the compile ran out of memory
inline constexpr char msgDataTablesTooLarge[] = "E76";    // DataTable bytes beyond the bound

// Warnings.
inline constexpr char msgNoInitialValue[] = "E500";  // variable declared without an initial value
inline constexpr char msgUnclosedQuote[] = "E502";   // unclosed double quote, closed automatically

// Stage lines and stage notes of a compile.
inline constexpr char msgStage1Start[] = "E1000";       // stage 1 title
inline constexpr char msgStage1End[] = "E1001";         // stage 1 end
inline constexpr char msgCompilerOptionOn[] = "E1002";  // stage note: the compiler option is on
inline constexpr char msgStage2Start[] = "E1004";       // stage 2 title
inline constexpr char msgStage2End[] = "E1005";         // stage 2 end
inline constexpr char msgStage3Start[] = "E1006";       // stage 3 title
inline constexpr char msgStage3End[] = "E1007";         // stage 3 end
inline constexpr char msgStage4Start[] = "E1008";       // stage 4 title
inline constexpr char msgStage4End[] = "E1009";         // stage 4 end
inline constexpr char msgStage5Start[] = "E1010";       // stage 5 title
inline constexpr char msgStage5End[] = "E1011";         // stage 5 end
inline constexpr char msgCompileFinished[] = "E1012";   // the final summary line
inline constexpr char msgSourceLineCount[] = "E1013";   // stage note: source lines read
inline constexpr char msgObjectLineCount[] = "E1014";   // stage note: object lines made
inline constexpr char msgProgramByteCount[] = "E1015";  // stage note: program bytes

// Element-kind words of the type-mismatch message: expected, then found.
inline constexpr char msgExpectedByte[] = "E2000";         // kind word: expected a byte variable
inline constexpr char msgExpectedWord[] = "E2001";         // kind word: expected a word variable
inline constexpr char msgExpectedBoolean[] = "E2002";      // kind word: expected a boolean variable
inline constexpr char msgExpectedDataPointer[] = "E2003";  // kind word: expected a data pointer
inline constexpr char msgExpectedDataTable[] = "E2004";    // kind word: expected a DataTable
inline constexpr char msgExpectedRoutine[] = "E2005";      // kind word: expected a routine
inline constexpr char msgExpectedEventHandler[] = "E2006";  // kind word: expected an event handler
inline constexpr char msgExpectedConstant[] = "E2007";      // kind word: expected a constant
inline constexpr char msgFoundByte[] = "E2009";             // kind word: found a byte variable
inline constexpr char msgFoundWord[] = "E2010";             // kind word: found a word variable
inline constexpr char msgFoundBoolean[] = "E2011";          // kind word: found a boolean variable
inline constexpr char msgFoundDataPointer[] = "E2012";      // kind word: found a data pointer
inline constexpr char msgFoundDataTable[] = "E2013";        // kind word: found a DataTable
inline constexpr char msgFoundRoutine[] = "E2014";          // kind word: found a routine
inline constexpr char msgFoundEventHandler[] = "E2015";     // kind word: found an event handler
inline constexpr char msgFoundLiteral[] = "E2016";          // kind word: found a literal
inline constexpr char msgFoundConstant[] = "E2017";         // kind word: found a named constant

// Failures of the environment and of the compile itself.
inline constexpr char msgCreateFileFailed[] = "E3000";  // creating a new source file failed
inline constexpr char msgOpenFileFailed[] = "E3001";    // opening a source file failed
inline constexpr char msgFileAlreadyOpen[] = "E3002";   // the file is already open
inline constexpr char msgInternalFailure[] = "E3003";   // run-time failure in stage 1 or 5

// Every code above, in code order.
// clang-format off
inline constexpr const char* kMessageCodes[] = {
    msgStageFailed, msgBlockNotAllowed, msgDataTableInDataTable, msgNestedDeclaration,
    msgRoutineInBlock, msgMainBlockInBlock, msgSecondMainBlock, msgIfStillOpen, msgWhileStillOpen,
    msgRepeatStillOpen, msgSelectStillOpen, msgDataTableStillOpen, msgRoutineStillOpen,
    msgMainBlockStillOpen, msgNotAStatement, msgAssignmentExpected, msgFunctionAsStatement,
    msgThenExpected, msgIncompleteCondition, msgUnknownReturnType, msgMisplacedParen,
    msgSyntaxError, msgConstantWithoutValue, msgTypeMismatch, msgDuplicateName, msgNoMainBlock,
    msgConstantAsStatement, msgNotAComparison, msgUnknownParameterType, msgWrongArgumentCount,
    msgUnknownArithmetic, msgUnexpectedText, msgDataPointerAssigned, msgNoReturnType,
    msgUnknownConditionOperator, msgBadDataTableItem, msgNotAvailable, msgDataPointerWithValue,
    msgBadNameCharacter, msgCallWithoutName, msgNameMissing, msgCaseOutsideSelect,
    msgSelectWithoutEnd, msgBadSelectorType, msgUnknownRoutine, msgBlankBeforeParen,
    msgParenMissing, msgForeverStillOpen, msgJoystickNotConstant, msgValueOutOfRange,
    msgEventStillOpen, msgEventWithParameters, msgReadDataTypeMismatch, msgNotAnEventHandler,
    msgNotAStatementParen, msgLabelNotFound, msgSourceFileNotFound, msgIncludeTooDeep,
    msgNameTooShort, msgKeywordNotConstant, msgUnknownName, msgSingleOperandToPointer,
    msgReturnOutsideRoutine, msgArgumentsStartWithParen, msgScopeNameTaken, msgConstantViewOperand,
    msgDataTableWithoutData, msgSourceTooLarge, msgLineTooLong, msgTooManyLines,
    msgTooManyFileLoads, msgOutOfMemory, msgDataTablesTooLarge, msgNoInitialValue, msgUnclosedQuote,
    msgStage1Start, msgStage1End, msgCompilerOptionOn, msgStage2Start, msgStage2End, msgStage3Start,
    msgStage3End, msgStage4Start, msgStage4End, msgStage5Start, msgStage5End, msgCompileFinished,
    msgSourceLineCount, msgObjectLineCount, msgProgramByteCount, msgExpectedByte, msgExpectedWord,
    msgExpectedBoolean, msgExpectedDataPointer, msgExpectedDataTable, msgExpectedRoutine,
    msgExpectedEventHandler, msgExpectedConstant, msgFoundByte, msgFoundWord, msgFoundBoolean,
    msgFoundDataPointer, msgFoundDataTable, msgFoundRoutine, msgFoundEventHandler, msgFoundLiteral,
    msgFoundConstant, msgCreateFileFailed, msgOpenFileFailed, msgFileAlreadyOpen,
    msgInternalFailure,
};
// clang-format on

}  // namespace qarn
